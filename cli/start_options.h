#pragma once
// The command line: quelda-cli [--size 9|13|19] [RECORD.dvk]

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

std::variant<StartOptions, UsageError> parseStartOptions(int argc, const char* const* argv);

inline constexpr const char* kUsage = "usage: quelda-cli [--size 9|13|19] [RECORD.dvk]";

} // namespace quelda::cli
