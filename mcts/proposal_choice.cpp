/*
 * Turns the search's ranking into one proposal. chooseProposal reads the last entry of the record,
 * runs the search on the kept trees where there are any, then walks the ranked moves until
 * refereeTakes accepts one or a pass is due. The search and the referee judge separately, so a
 * highly ranked point can still be refused and the next one tried.
 */
#include "mcts/proposal_choice.h"

#include <climits>

#include "mcts/tree_search.h"
#include "position/search_position.h"
#include "rules/move_cycle.h"
#include "rules/move_flow.h"

namespace quelda {

bool refereeTakes(const GameModel& game, MovePoint point, bool change) {
    GameModel copy = game;
    // Black plays at even counts: after three moves the fourth is due, and it is white's.
    const bool white = copy.moveCount() % 2 == 1;
    if (change) {
        if (!isMysticTurn(copy.moveCount() + 1) || copy.changePermitted() == 0) return false;
        // A change is judged here for either colour, before the split by side below.
        return firstRefusal(copy, true, point.column, point.row) == nullptr;
    }
    if (white) return !refusesEnginePoint(copy, point);
    return firstRefusal(copy, false, point.column, point.row) == nullptr;
}

namespace {

// The record's entries from the kept trees' root to the game's position.
std::vector<MovePoint> playedSince(const GameModel& game, const mcts::KeptTrees* kept) {
    // A kept root later than the game, as after moves taken back, gives no entries. With the root
    // at move 10 and the game at 12, the entries at indices 10 and 11 are returned.
    if (!kept || !kept->root() || kept->root()->moveCount() > game.moveCount()) return {};
    const auto entries = game.moveList().begin();
    return {entries + kept->root()->moveCount(), entries + game.moveCount()};
}

} // namespace

Proposal chooseProposal(const ProposalRequest& request, const std::atomic<bool>& stop) {
    const GameModel& game = request.game;
    const Proposal pass{Proposal::Kind::Pass, {}, EngineMessage::BuiltinPasses};
    const SearchPosition root(game);
    const int player = root.playerToMove();

    std::optional<MovePoint> last;
    bool otherPassed = false;
    if (game.moveCount() > 0) {
        const MovePoint entry = game.moveList()[static_cast<size_t>(game.moveCount() - 1)];
        if (game.isBoardPoint(entry))
            last = entry;
        else
            otherPassed = true;
    }
    mcts::SearchLimits limits;
    limits.deadline = std::chrono::steady_clock::now() + request.time;
    // INT_MAX is the value searchMoves takes as no cap, giving it to each thread undivided.
    limits.maxPlayouts = request.playoutLimit > 0 ? request.playoutLimit : INT_MAX;
    limits.stop = &stop;
    limits.komi = request.komi;
    limits.shapes = request.shapes;
    limits.threads = request.threads;
    const mcts::SearchResult result =
        mcts::searchMoves(root, last, playedSince(game, request.kept.get()), limits, request.seed, request.kept.get());
    // After the other side's pass, a pass ends the game: only where the count then does not lose,
    // and not while much of the board belongs to nobody.
    const AreaCount count = root.score();
    // The sign of `player` turns black's margin into the mover's. With black 45, white 36 and komi
    // 6.5 it is 2.5 for black and -2.5 for white, so only black may end the game; a margin of 0 is
    // enough.
    const bool passEnds = otherPassed && player * (count.black - count.white - request.komi) >= 0 &&
                          count.neutral <= game.boardSize();
    for (const mcts::RankedMove& ranked : result.moves) {
        if (stop.load()) break;
        if (ranked.move.kind == SearchMove::Kind::Pass) {
            if (!otherPassed || passEnds) return pass;
            // This pass would end the game badly, so lower ranked points are tried first.
            continue;
        }
        if (refereeTakes(game, ranked.move.point, ranked.move.change))
            return {Proposal::Kind::Point, ranked.move.point, {}, ranked.move.change};
    }
    // Also reached when `stop` is raised, whatever the search had ranked.
    return pass;
}

} // namespace quelda
