#pragma once
// One line of the headless protocol, parsed: what to do and with which arguments.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace quelda::cli {

enum class Verb {
    Size, New,
    Click, Pixel, RightClick, RightPixel, Removal,
    Pass, PassToEight, Change, Mode, Opponent, ThinkTime, Threads, GenMove,
    Back, Forward, BackTen, ForwardTen, Start, End,
    Load, Save, Import, Export,
    Show, Score, Quit,
};

struct Command {
    Verb verb = Verb::Show;
    int32_t x = 0;      // size N; column or pixel x; seconds; threads; the opponent (an OpponentChoice)
    int32_t y = 0;      // row or pixel y
    std::string path;   // the file commands' path, exactly as given
};

// The opponents `opponent` names.
enum OpponentChoice : int32_t { kGnuGo = 0, kBuiltin = 1 };

// A line that holds nothing to do (empty or only blanks): no reply at all.
struct BlankLine {};

// The line is malformed; `text` is the complaint without the "error: " prefix.
struct ParseError {
    std::string text;
};

using ParsedLine = std::variant<BlankLine, Command, ParseError>;

// Reads one input line (a trailing CR of a CR LF line end is dropped). Integers are decimal
// 32-bit values with an optional sign; anything else, out-of-range values included, is an error.
ParsedLine parseLine(std::string_view line);

} // namespace quelda::cli
