#include "start_options.h"

#include <string_view>

namespace quelda::cli {

std::variant<StartOptions, UsageError> parseStartOptions(int argc, const char* const* argv) {
    StartOptions options;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--size") {
            if (i + 1 >= argc) return UsageError{"--size needs a value"};
            const std::string_view value = argv[++i];
            if (value == "9") options.boardSize = 9;
            else if (value == "13") options.boardSize = 13;
            else if (value == "19") options.boardSize = 19;
            else return UsageError{"--size must be 9, 13 or 19"};
        } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
            return UsageError{"unknown option " + std::string(arg)};
        } else if (options.recordPath) {
            return UsageError{"only one record file can be opened"};
        } else {
            options.recordPath = std::string(arg);
        }
    }
    return options;
}

} // namespace quelda::cli
