#pragma once
// One game of a match: the black player proposes and its moves go in as the human's clicks; the
// white player is the machine-mode opponent of the game in play, judged by its referee. The game
// ends after two passes in a row, when black passes against an opponent that is not asked after a
// pass (GNU Go), or after 3 x N x N moves, and is counted by area on the base board.

#include <cstdint>
#include <string>

#include "rules/area_count.h"

namespace quelda::match {

struct MatchSettings {
    int size = 9;
    int games = 10;
    std::string black = "builtin";
    std::string white = "gnugo";
    double seconds = 1;         // per move of a built-in player
    double whiteSeconds = 0;    // of a built-in white player, when not `seconds`
    double komi = 0;      // added to white's area
    std::string plain;    // "black" or "white": that built-in player searches without 3 x 3 shapes
    uint64_t seed = 1;
};

struct GameOutcome {
    AreaCount count;
    double margin = 0;        // black's area less white's and the komi
    int moves = 0;
    int refusedBlack = 0;     // proposals the referee refused
    int refusedWhite = 0;
    int builtinMoves = 0;     // moves that a built-in player thought over
    int engineTurns = 0;      // GNU Go's turns, and those where its board was not the base board
    int driftTurns = 0;
};

// Whether `name` is a player the match knows, and whether it can take `black`'s side.
bool knownPlayer(const std::string& name, bool black);

GameOutcome playGame(const MatchSettings& settings, int game);

} // namespace quelda::match
