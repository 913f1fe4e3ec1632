#pragma once
// A light playout: random legal points that are not the mover's own one-point eyes, a pass where
// none is left, until two passes in a row.

#include "position/search_position.h"

namespace quelda {

// Plays the playout on `position` and returns how many moves it took. `maxMoves` bounds it
// (mystic stones of nobody's are never captured, yet a board can stay open to a cycle of
// captures for long).
template <class Rng>
int playLightPlayout(SearchPosition& position, Rng& rng, int maxMoves) {
    int moves = 0;
    while (position.consecutivePasses() < 2 && moves < maxMoves) {
        const std::optional<SearchMove> move = position.randomPlayoutMove(rng);
        position.play(move ? *move : SearchMove::pass());
        ++moves;
    }
    return moves;
}

} // namespace quelda
