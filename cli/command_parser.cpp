/*
 * Turns one line of text into a command, a blank-line marker or a complaint. The first word is
 * looked up in a table that gives its verb and the shape of its arguments, and a switch on that
 * shape reads the rest of the line. Verbs with the same shape therefore share one branch, and a
 * failed check returns its error at once, so no half-filled command gets out. Words are views into
 * the caller's line; only error texts and the path are copied.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/command.h"

namespace quelda::cli {

namespace {

// The argument shapes. Each has its own case in parseLine, so a new one needs a case there as well
// as its table entries.
enum class Arguments { None, BoardSize, TwoInts, Path, OpponentName, Seconds, Threads };

// The longest thinking time `thinktime` takes: an hour per move.
constexpr int32_t kMaxThinkingSeconds = 3600;
// The most search threads `threads` takes (0 is one per core).
constexpr int32_t kMaxThreads = 64;

struct VerbSpec {
    std::string_view name;
    Verb verb;
    Arguments arguments;
};

// The lookup takes the first entry whose whole name matches, case included, so names must be
// unique, but one may begin another: "back" never catches "back10". A verb missing here is
// reported as unknown.
constexpr std::array kVerbs{
    VerbSpec{"size", Verb::Size, Arguments::BoardSize},
    VerbSpec{"new", Verb::New, Arguments::None},
    VerbSpec{"click", Verb::Click, Arguments::TwoInts},
    VerbSpec{"pixel", Verb::Pixel, Arguments::TwoInts},
    VerbSpec{"rclick", Verb::RightClick, Arguments::TwoInts},
    VerbSpec{"rpixel", Verb::RightPixel, Arguments::TwoInts},
    VerbSpec{"removal", Verb::Removal, Arguments::None},
    VerbSpec{"pass", Verb::Pass, Arguments::None},
    VerbSpec{"passto8", Verb::PassToEight, Arguments::None},
    VerbSpec{"change", Verb::Change, Arguments::None},
    VerbSpec{"mode", Verb::Mode, Arguments::None},
    VerbSpec{"opponent", Verb::Opponent, Arguments::OpponentName},
    VerbSpec{"thinktime", Verb::ThinkTime, Arguments::Seconds},
    VerbSpec{"threads", Verb::Threads, Arguments::Threads},
    VerbSpec{"genmove", Verb::GenMove, Arguments::None},
    VerbSpec{"back", Verb::Back, Arguments::None},
    VerbSpec{"forward", Verb::Forward, Arguments::None},
    VerbSpec{"back10", Verb::BackTen, Arguments::None},
    VerbSpec{"forward10", Verb::ForwardTen, Arguments::None},
    VerbSpec{"start", Verb::Start, Arguments::None},
    VerbSpec{"end", Verb::End, Arguments::None},
    VerbSpec{"load", Verb::Load, Arguments::Path},
    VerbSpec{"save", Verb::Save, Arguments::Path},
    VerbSpec{"import", Verb::Import, Arguments::Path},
    VerbSpec{"export", Verb::Export, Arguments::Path},
    VerbSpec{"show", Verb::Show, Arguments::None},
    VerbSpec{"score", Verb::Score, Arguments::None},
    VerbSpec{"quit", Verb::Quit, Arguments::None},
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The result points into the same characters as `s` and is valid only as long as they are. A
// string of blanks gives an empty view.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The first word of `s` and what follows it (not trimmed).
std::pair<std::string_view, std::string_view> splitWord(std::string_view s) {
    // With no blank in `s`, the word is all of it and the remainder is empty.
    const auto end = std::find_if(s.begin(), s.end(), isBlank);
    const auto length = static_cast<size_t>(end - s.begin());
    return {s.substr(0, length), s.substr(length)};
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    // Trimming before each test lets runs of blanks count as one separator and ends the loop on
    // trailing ones: " 3  4 " gives "3" and "4". The trimmed text starts with a non-blank, so
    // every round takes at least one character.
    for (s = trimmed(s); !s.empty(); s = trimmed(s)) {
        auto [word, rest] = splitWord(s);
        out.push_back(word);
        s = rest;
    }
    return out;
}

std::optional<int32_t> toInt32(std::string_view text) {
    // from_chars accepts a minus sign but no plus, so one leading plus is removed here. "+-5"
    // keeps its plus and fails below, as do "+" alone and "++5".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // must be checked too: "12a" would otherwise read as 12. Values beyond 32 bits come back as an
    // error code.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

ParseError wrongCount(std::string_view name, std::string_view wanted) {
    return {std::string(name) + " takes " + std::string(wanted)};
}

ParseError notAnInteger(std::string_view word) {
    return {"'" + std::string(word) + "' is not a 32-bit integer"};
}

// The one integer argument of `name`, from `low` to `high`: `wanted` says what it takes, `range`
// complains of a value outside.
std::variant<int32_t, ParseError> oneIntegerIn(std::string_view name, std::string_view rest, std::string_view wanted,
                                               int32_t low, int32_t high, std::string range) {
    // The checks run from count to form to range, so "thinktime abc" is told that 'abc' is no
    // integer, and "thinktime 0" gets the range complaint. Both bounds are allowed values.
    const auto args = words(rest);
    if (args.size() != 1) return wrongCount(name, wanted);
    const auto value = toInt32(args[0]);
    if (!value) return notAnInteger(args[0]);
    if (*value < low || *value > high) return ParseError{std::move(range)};
    return *value;
}

// Passes an error on unchanged, or else completes the command with the integer as its x.
ParsedLine withX(Command command, const std::variant<int32_t, ParseError>& x) {
    if (const auto* error = std::get_if<ParseError>(&x)) return *error;
    command.x = std::get<int32_t>(x);
    return command;
}

} // namespace

ParsedLine parseLine(std::string_view line) {
    // The CR goes before the blanks are trimmed, because isBlank does not count it as one; left in
    // place it would stick to the last word, or hide the blanks before it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view content = trimmed(line);
    if (content.empty()) return BlankLine{};

    const auto [name, rest] = splitWord(content);
    // The init-capture gives the lambda a plain copy of `name`, since C++17 does not let a lambda
    // capture a structured binding directly.
    const auto verb = std::find_if(kVerbs.begin(), kVerbs.end(),
                                   [verbName = name](const VerbSpec& v) { return v.name == verbName; });
    if (verb == kVerbs.end()) return ParseError{"unknown command '" + std::string(name) + "'"};

    Command command;
    command.verb = verb->verb;
    switch (verb->arguments) {
    case Arguments::None:
        // Blanks after the verb are fine; any other text is refused rather than ignored.
        if (!trimmed(rest).empty()) return wrongCount(name, "no arguments");
        return command;

    case Arguments::BoardSize: {
        const auto args = words(rest);
        if (args.size() != 1) return wrongCount(name, "one argument: 9, 13 or 19");
        const auto n = toInt32(args[0]);
        if (!n) return notAnInteger(args[0]);
        // A well-formed number that is no board size gets its own message, apart from the one for
        // a wrong word count.
        if (*n != 9 && *n != 13 && *n != 19) return ParseError{"size must be 9, 13 or 19"};
        command.x = *n;
        return command;
    }

    case Arguments::OpponentName: {
        const auto args = words(rest);
        // A wrong count and an unknown name share one complaint, and past this test the word is
        // one of the two names.
        if (args.size() != 1 || (args[0] != "gnugo" && args[0] != "builtin"))
            return wrongCount(name, "one argument: gnugo or builtin");
        command.x = args[0] == "builtin" ? kBuiltin : kGnuGo;
        return command;
    }

    case Arguments::Seconds:
        return withX(command, oneIntegerIn(name, rest, "one argument: seconds per move", 1, kMaxThinkingSeconds,
                                           "thinktime must be 1 to " + std::to_string(kMaxThinkingSeconds) + " seconds"));

    case Arguments::Threads:
        return withX(command, oneIntegerIn(name, rest, "one argument: search threads, 0 for one per core", 0,
                                           kMaxThreads, "threads must be 0 to " + std::to_string(kMaxThreads)));

    case Arguments::TwoInts: {
        const auto args = words(rest);
        if (args.size() != 2) return wrongCount(name, "two integer arguments");
        // The words are read in order, so when both are bad the complaint names the first. Only
        // the form is checked: negative or off-board values pass through to whoever runs the
        // command.
        const auto x = toInt32(args[0]);
        if (!x) return notAnInteger(args[0]);
        const auto y = toInt32(args[1]);
        if (!y) return notAnInteger(args[1]);
        command.x = *x;
        command.y = *y;
        return command;
    }

    case Arguments::Path: {
        // The path is the rest of the line and may hold blanks; only the blanks around it go.
        const std::string_view path = trimmed(rest);
        // Words are not split here: "load my game.txt" gives the path "my game.txt", and quotes
        // would stay part of it.
        if (path.empty()) return wrongCount(name, "a path");
        command.path = std::string(path);
        return command;
    }
    }
    // Every shape's case returns, so this is reached only if a table entry has a shape without a
    // case.
    return ParseError{"unhandled command '" + std::string(name) + "'"};
}

} // namespace quelda::cli
