#pragma once
// One game of a match. The second player is the machine-mode opponent of the game in play and
// plays its turns there, judged by its referee; the first player proposes and its moves go in as
// the human's clicks. Game 2k - 1 and game 2k are a pair: both start from the same opening of
// random legal moves, the first player black in the one and white in the other. The game ends
// after two passes in a row or after 3 x N x N moves, and is counted by area on the base board.

#include <string>

#include "rules/area_count.h"
#include "tools/match/match_options.h"

namespace quelda::match {

struct GameOutcome {
    AreaCount count;
    double margin = 0;        // black's area less white's and the komi
    bool firstIsBlack = true;
    int moves = 0;
    int refusedBlack = 0;     // proposals the referee refused
    int refusedWhite = 0;
    int builtinMoves = 0;     // moves that a built-in player in this process thought over
    int cliMoves = 0;         // moves of cli: players, and their search threads' processor time
    double cliCpuSeconds = 0;
    int engineTurns = 0;      // GNU Go's turns, and those where its board was not the base board
    int driftTurns = 0;
    std::string failure;      // a player that could not go on: the game counts for nothing

    // The first player's result: 1 a win, 0.5 a draw, 0 a loss.
    double firstScore() const {
        if (margin == 0) return 0.5;
        return (margin > 0) == firstIsBlack ? 1 : 0;
    }
};

GameOutcome playGame(const MatchSettings& settings, int game);

} // namespace quelda::match
