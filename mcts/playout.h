#pragma once
// A light playout: random points that are not the mover's own eyes, with the cheap knowledge
// that pays near the last move: take a string it left in atari, save one's own string it put in
// atari, else answer with one of the 3 x 3 shapes around it (mcts/shapes.h). Plays on to two
// passes in a row or a move cap.

#include <atomic>
#include <optional>
#include <random>
#include <vector>

#include "position/search_position.h"

namespace quelda::mcts {

using Rng = std::mt19937_64;

struct PlayedPoint {
    MovePoint point;
    int player;   // 1 black, -1 white
};

// The move the playout plays next after `last` (nothing when the game began here or the last
// move was a pass); nullopt for a pass.
// `shapes` false leaves the shapes out (a match runner measures what they add).
std::optional<SearchMove> playoutMove(const SearchPosition& position, std::optional<MovePoint> last,
                                      Rng& rng, bool shapes = true);

// How often a playout attributes the mystic groups (SearchPosition::setAttributionPeriod; 0 only
// at its end). The attribution at every move took most of a playout's time; every fifth move
// plays more playouts, which won most games against it at equal time, while only at the end lost
// more than it won (quelda-match, see the README).
constexpr int kPlayoutAttributionPeriod = 5;

// Plays `position` on until two passes in a row or `maxMoves` moves, attributing the mystic
// groups every `attributionPeriod` moves and at the end; the points played go to the end of
// `played`. Returns false when `stop` was raised on the way.
bool playOut(SearchPosition& position, std::optional<MovePoint> last, int maxMoves, Rng& rng,
             std::vector<PlayedPoint>& played, const std::atomic<bool>* stop, bool shapes = true,
             int attributionPeriod = kPlayoutAttributionPeriod);

} // namespace quelda::mcts
