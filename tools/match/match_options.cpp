/*
 * Turns the command line of a match into a MatchSettings, a request for help or the text of an
 * error, and holds the usage text that main prints. A table maps each option to the words its
 * refusal uses and to a reader, which parses the value and stores it in one field of the settings.
 * The parser walks the arguments as option and value pairs, lets the table's readers fill a single
 * settings object, and stops at the first argument it can't take. Rules that join two options are
 * checked after the walk, when all values are in.
 */
#include "tools/match/match_options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace quelda::match {

const char* const kMatchUsage =
    "usage: quelda-match [--size 9|13|19] [--games N] [--black PLAYER] [--white PLAYER]\n"
    "                    [--seconds S] [--white-seconds S] [--plain black|white] [--komi K]\n"
    "                    [--seed S] [--opening N] [--sprt ELO0,ELO1] [--help]\n"
    "Games come in pairs from one opening of N random legal moves, the second of each pair with\n"
    "the colours swapped; --black names the first player (black in the first game of a pair),\n"
    "--white the second, whose time --white-seconds sets. The Elo difference is the first\n"
    "player's over the second. --sprt stops the match once the test between the two Elo\n"
    "differences decides (alpha = beta = 0.05); --games is then the most it plays.\n"
    "Players: builtin, random, capture, cli:PATH (another build's quelda-cli, its built-in\n"
    "opponent, whole seconds) and, as the second player only, gnugo.\n";

bool isCliPlayer(const std::string& name) {
    // The name must be longer than the prefix, so the bare prefix with no path is refused and
    // makePlayer has a path left after cutting the prefix off.
    return name.size() > std::string(kCliPrefix).size() && name.rfind(kCliPrefix, 0) == 0;
}

namespace {

// The type of `value` picks the number parsed. Text counts only when it is a number from first to
// last character: "12x" stops early and is refused, as are an empty text, a leading space or plus
// sign, and a number too large for the type. After "12x" `value` already holds 12, so callers go
// by the returned optional.
template <typename Number> std::optional<Number> wholeText(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    return wholeText(text, value);
}

std::optional<double> finiteNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan" as doubles, so a clean parse isn't enough.
    if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> secondsPerMove(const std::string& text) {
    const std::optional<double> seconds = finiteNumber(text);
    // The refusal texts in the table spell this limit out as 3600, so a change to the constant
    // needs them changed too.
    if (!seconds || *seconds <= 0 || *seconds > kMaxSecondsPerMove) return std::nullopt;
    return seconds;
}

// makePlayer turns a name it doesn't know into a capture player, so a misspelt name has to be
// stopped here. gnugo passes only as the second player.
bool knownPlayer(const std::string& name, bool second) {
    if (name == "gnugo") return second;
    return name == "builtin" || name == "random" || name == "capture" || isCliPlayer(name);
}

std::optional<int> wholeNumberIn(const std::string& text, int low, int high) {
    const auto n = wholeNumber(text);
    if (!n || *n < low || *n > high) return std::nullopt;
    return n;
}

std::optional<std::string> player(const std::string& name, bool second) {
    if (!knownPlayer(name, second)) return std::nullopt;
    return name;
}

using Reader = std::function<bool(MatchSettings&, const std::string&)>;

// An option whose value `parse` reads (nothing when it is not one the option takes) into `field`.
template <typename Field, typename Parse> Reader into(Field MatchSettings::*field, Parse parse) {
    // On a refusal the field is left as it was. An option given twice keeps its last value.
    return [field, parse](MatchSettings& settings, const std::string& text) {
        const auto value = parse(text);
        if (!value) return false;
        settings.*field = *value;
        return true;
    };
}

struct OptionSpec {
    const char* takes;   // what the refusal says it takes
    Reader read;
};

const std::map<std::string, OptionSpec>& optionTable() {
    static const std::map<std::string, OptionSpec> table = {
        {"--size", {"9, 13 or 19", into(&MatchSettings::size, [](const std::string& v) {
                        const auto n = wholeNumber(v);
                        return n && (*n == 9 || *n == 13 || *n == 19) ? n : std::nullopt;
                    })}},
        {"--games", {"an even whole number of games, at least 2 (they come in pairs)",
                     into(&MatchSettings::games, [](const std::string& v) {
                         const auto n = wholeNumberIn(v, 2, std::numeric_limits<int>::max());
                         // An odd count would leave the last pair with one game: 7 is refused, 8
                         // is taken.
                         return n && *n % 2 == 0 ? n : std::nullopt;
                     })}},
        {"--black", {"builtin, random, capture or cli:PATH",
                     into(&MatchSettings::black, [](const std::string& v) { return player(v, false); })}},
        {"--white", {"builtin, gnugo, random, capture or cli:PATH",
                     into(&MatchSettings::white, [](const std::string& v) { return player(v, true); })}},
        {"--seconds", {"a number of seconds above 0 and at most 3600", into(&MatchSettings::seconds, secondsPerMove)}},
        {"--white-seconds",
         {"a number of seconds above 0 and at most 3600", into(&MatchSettings::whiteSeconds, secondsPerMove)}},
        {"--plain", {"black or white", into(&MatchSettings::plain, [](const std::string& v) {
                         return v == "black" || v == "white" ? std::optional(v) : std::nullopt;
                     })}},
        {"--komi", {"a finite number", into(&MatchSettings::komi, finiteNumber)}},
        {"--seed", {"a whole number from 0 to 18446744073709551615", into(&MatchSettings::seed, [](const std::string& v) {
                        // The unsigned type makes from_chars refuse a minus sign, so "-1" doesn't
                        // wrap round to a huge seed.
                        uint64_t seed = 0;
                        return wholeText(v, seed);
                    })}},
        {"--opening", {"a whole number of moves from 0 to 40",
                       into(&MatchSettings::opening, [](const std::string& v) { return wholeNumberIn(v, 0, 40); })}},
        {"--sprt", {"two Elo differences ELO0,ELO1 with ELO0 below ELO1",
                    into(&MatchSettings::sprt, [](const std::string& v) -> std::optional<std::optional<SprtBounds>> {
                        // The outer optional says whether the text was accepted, the inner one is
                        // the field's own type. The split is at the first comma: "0,5" gives 0 and
                        // 5, while "0,5,10" fails because "5,10" isn't one number.
                        const size_t comma = v.find(',');
                        if (comma == std::string::npos) return std::nullopt;
                        const auto elo0 = finiteNumber(v.substr(0, comma));
                        const auto elo1 = finiteNumber(v.substr(comma + 1));
                        if (!elo0 || !elo1 || !(*elo0 < *elo1)) return std::nullopt;
                        return SprtBounds{*elo0, *elo1};
                    })}},
    };
    return table;
}

// makePlayer casts a cli player's seconds to int, which would cut 1.5 to 1 and 0.5 to 0.
bool wholeSeconds(double seconds) { return seconds == std::floor(seconds); }

} // namespace

ParsedOptions parseMatchOptions(const std::vector<std::string>& arguments) {
    MatchSettings settings;
    const auto& table = optionTable();
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Help wins over whatever follows it, but an error earlier in the line is reported first.
        // After an option that wants a value, "--help" is taken as that value.
        if (option == "--help" || option == "-h") return HelpRequest{};
        const auto entry = table.find(option);
        if (entry == table.end()) return OptionError{"unknown option '" + option + "'"};
        const std::string takes = option + " takes " + entry->second.takes;
        if (i + 1 >= arguments.size()) return OptionError{takes + ", and no value came"};
        const std::string& value = arguments[++i];
        if (!entry->second.read(settings, value)) return OptionError{takes + ", not '" + value + "'"};
    }
    // Another build's CLI thinks in whole seconds.
    if (isCliPlayer(settings.black) && !wholeSeconds(settings.seconds))
        return OptionError{"--seconds takes whole seconds with a cli: first player (its thinktime)"};
    // This waits until the loop is done because the options come in any order: --seconds may
    // follow the player it applies to. An accepted --white-seconds is above 0, which is how the
    // message picks the option to name.
    if (isCliPlayer(settings.white) && !wholeSeconds(settings.secondSeconds()))
        return OptionError{(settings.whiteSeconds > 0 ? std::string("--white-seconds") : std::string("--seconds")) +
                           " takes whole seconds with a cli: second player (its thinktime)"};
    return settings;
}

} // namespace quelda::match
