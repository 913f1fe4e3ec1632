#pragma once
// The match runner's command line, read strictly: whole numbers where whole numbers are meant,
// finite seconds within the CLI's limit, a finite komi; every refusal names the option and what
// it takes.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tools/match/match_stats.h"

namespace quelda::match {

// The longest time per move: the CLI's `thinktime` limit, an hour.
inline constexpr double kMaxSecondsPerMove = 3600;

struct MatchSettings {
    int size = 9;
    int games = 10;                 // even: games come in pairs with colours swapped
    std::string black = "builtin";  // the first player, black in the first game of each pair
    std::string white = "gnugo";    // the second player, the game's machine-mode opponent
    double seconds = 1;             // per move of the first player, and of the second by default
    double whiteSeconds = 0;        // of the second player, when not `seconds`
    double komi = 0;                // added to white's area
    std::string plain;              // "black" or "white": that built-in player searches without 3 x 3 shapes
    uint64_t seed = 1;
    int opening = 0;                // random legal moves that both games of a pair start from
    std::optional<SprtBounds> sprt;

    double secondSeconds() const { return whiteSeconds > 0 ? whiteSeconds : seconds; }
};

// Another build's quelda-cli as a player: "cli:PATH".
inline constexpr const char* kCliPrefix = "cli:";
bool isCliPlayer(const std::string& name);

struct HelpRequest {};
struct OptionError {
    std::string text;
};
using ParsedOptions = std::variant<MatchSettings, HelpRequest, OptionError>;

ParsedOptions parseMatchOptions(const std::vector<std::string>& arguments);

extern const char* const kMatchUsage;

} // namespace quelda::match
