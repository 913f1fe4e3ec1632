#pragma once
// The command line: quelda-cli [--size 9|13|19] [RECORD.dvk], or --help, or --version.

#include <optional>
#include <string>
#include <variant>

namespace quelda::cli {

struct StartOptions {
    int boardSize = 9;
    std::optional<std::string> recordPath;
};

struct UsageError {
    std::string text;
};

// --help or --version: the text for standard output; the program then ends with status 0.
struct InformationRequest {
    std::string text;
};

using StartRequest = std::variant<StartOptions, UsageError, InformationRequest>;

// A record path keeps the bytes it was given, UTF-8 or not.
StartRequest parseStartOptions(int argc, const char* const* argv);

inline constexpr const char* kUsage = "usage: quelda-cli [--size 9|13|19] [RECORD.dvk]";

} // namespace quelda::cli
