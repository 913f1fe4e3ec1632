#pragma once
// Monte-Carlo tree search over the position for search: UCT with all-moves-as-first (RAVE)
// statistics and priors from the cheap knowledge (captures, saving a string in atari, nearness to
// the last move, self-atari, the 3 x 3 shapes). Plain C++: the caller gives it the thread, the time and a seed.

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "position/search_position.h"

namespace quelda::mcts {

struct SearchLimits {
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    int maxPlayouts = INT_MAX;
    // Raised from another thread: the search ends at its next check (each playout move).
    const std::atomic<bool>* stop = nullptr;
    // Added to white's area when a playout is counted.
    double komi = 0;
    // The 3 x 3 shapes in the playouts and the priors (false measures what they add).
    bool shapes = true;
};

struct RankedMove {
    SearchMove move;
    int visits = 0;
    double winRate = 0;   // for the side to move at the root
};

struct SearchResult {
    std::vector<RankedMove> moves;   // most visited first; never the pass unless it is all there is
    int playouts = 0;
};

// Searches the moves of `root` (the last move played before it, when it was a point, guides the
// knowledge) until a limit is reached.
SearchResult searchMoves(const SearchPosition& root, std::optional<MovePoint> lastMove,
                         const SearchLimits& limits, uint64_t seed);

} // namespace quelda::mcts
