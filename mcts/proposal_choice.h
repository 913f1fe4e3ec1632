#pragma once
// What the built-in opponent proposes in a game: the search's moves in its order of preference,
// the first that the game's own referee takes. The referee is the one that will judge the move:
// the engine's tests for white (machine mode), the click's for black (a match runner's side).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

#include "mcts/tree_search.h"
#include "play/opponent.h"
#include "rules/game_model.h"

namespace quelda {

struct ProposalRequest {
    GameModel game;
    std::chrono::milliseconds time{1000};
    int playoutLimit = 0;   // 0: time alone
    double komi = 0;
    uint64_t seed = 0;
    bool shapes = true;   // the search's 3 x 3 shapes
    int threads = 0;      // 0: one per core
    // The trees of the last proposal, searched on and kept again; nullptr for a fresh search.
    std::shared_ptr<mcts::KeptTrees> kept;
};

// The search's moves in its order, the first the referee takes. The pass is one of them: it ends
// the game after the other side's pass only where the count then does not lose and little of the
// board belongs to nobody, and it comes last when nothing the referee takes is left.
Proposal chooseProposal(const ProposalRequest& request, const std::atomic<bool>& stop);

// Whether the referee of the side to move in `game` takes this move (judged on a copy: the
// tests may reorder the string lists).
bool refereeTakes(const GameModel& game, MovePoint point, bool change);

} // namespace quelda
