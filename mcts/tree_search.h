#pragma once
// Monte-Carlo tree search over the position for search: UCT with all-moves-as-first (RAVE)
// statistics and priors from the cheap knowledge (captures, saving a string in atari and not
// leaving one there, ladders, nearness to the last move, self-atari, the 3 x 3 shapes, no first
// or second line into an empty area). Root-parallel: each thread grows a tree of its
// own from a seed of its own, and the roots' statistics are summed. The trees can be kept from
// one search to the next (KeptTrees). Plain C++: the caller gives it the time and a seed.

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "position/search_position.h"

namespace quelda::mcts {

struct SearchLimits {
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    // Over all threads together; each thread runs its share.
    int maxPlayouts = INT_MAX;
    // Raised from another thread: the search ends at its next check (each playout move).
    const std::atomic<bool>* stop = nullptr;
    // Added to white's area when a playout is counted.
    double komi = 0;
    // The 3 x 3 shapes in the playouts and the priors (false measures what they add).
    bool shapes = true;
    // Search threads; 0 for one per core.
    int threads = 0;
};

struct RankedMove {
    SearchMove move;
    int visits = 0;
    double winRate = 0;   // for the side to move at the root, the margin's small share included
};

struct SearchResult {
    std::vector<RankedMove> moves;   // most visited first
    int playouts = 0;                // in this search, the kept visits left out
};

// The threads a search with `threads` asks for runs on: 0 is one per core.
int searchThreads(int threads);

class Tree;

// The trees of the last search, kept for the next one: the subtree under the moves played
// since is searched on. Each thread keeps its own. Not shared between searches that run at once.
class KeptTrees {
public:
    KeptTrees();
    ~KeptTrees();
    KeptTrees(const KeptTrees&) = delete;
    KeptTrees& operator=(const KeptTrees&) = delete;

    // Drops every tree (a new game, other settings).
    void clear();
    // The root position the trees were grown from, while there are any.
    const std::optional<SearchPosition>& root() const { return root_; }
    // Visits under the root of the first tree, the priors left out (tests look at what was kept).
    int rootVisits() const;

private:
    friend SearchResult searchMoves(const SearchPosition&, std::optional<MovePoint>,
                                    const std::vector<MovePoint>&, const SearchLimits&, uint64_t,
                                    KeptTrees*);
    std::optional<SearchPosition> root_;
    std::vector<std::unique_ptr<Tree>> trees_;
    double komi_ = 0;
    bool shapes_ = true;
};

// Searches the moves of `root` (the last move played before it, when it was a point, guides the
// knowledge) until a limit is reached. With `kept`, the trees of its last search are searched on
// when `sincePlayed` (the record's entries from its root to this one, passes as points off the
// board) leads there, and this search's trees are kept in it afterwards.
SearchResult searchMoves(const SearchPosition& root, std::optional<MovePoint> lastMove,
                         const std::vector<MovePoint>& sincePlayed, const SearchLimits& limits,
                         uint64_t seed, KeptTrees* kept);

inline SearchResult searchMoves(const SearchPosition& root, std::optional<MovePoint> lastMove,
                                const SearchLimits& limits, uint64_t seed) {
    return searchMoves(root, lastMove, {}, limits, seed, nullptr);
}

} // namespace quelda::mcts
