/*
 * Builds the two benchmark games and takes positions out of them. A game is played once, on first
 * use, kept together with a text summary of its contents, and handed out by const reference, so
 * callers share it and copy what they mean to play on. Positions inside a game come from running
 * its command log again on a new model, while a document is filled from the final move list.
 */
#include "bench/workloads.h"

#include <algorithm>
#include <sstream>

namespace quelda::bench {

namespace {

Workload makeWorkload(int boardSize, int moves, unsigned seed) {
    Workload w{boardSize, moves, workload::playRandomGame(boardSize, moves, seed), ""};
    const GameModel& g = w.game.game;
    int passes = 0, stones = 0, mystic = 0, attributed = 0, changes = 0;
    // An entry of the move list that is no board point counts as a pass.
    for (const MovePoint p : g.moveList()) passes += g.isBoardPoint(p) ? 0 : 1;
    for (int c = 1; c <= boardSize; ++c)
        for (int r = 1; r <= boardSize; ++r) {
            const int v = g.displayBoard().at(c, r);
            stones += v != kEmpty ? 1 : 0;
            mystic += g.holoBoard().at(c, r) == kMysticHolo ? 1 : 0;
            attributed += (v == kDisplayMysticBlack || v == kDisplayMysticWhite) ? 1 : 0;
        }
    int refused = 0;
    for (const auto& c : w.game.log) {
        if (c.kind == workload::PlayCommand::Click) ++refused;
        if (c.kind == workload::PlayCommand::ConditionalChange) ++changes;
    }
    // The loop counted all clicks, so taking off the placed stones leaves the refused ones: 320
    // clicks in a game of 300 moves with 4 passes give 320 - 296 = 24.
    refused -= g.moveCount() - passes;
    std::ostringstream s;
    s << boardSize << "x" << boardSize << ": " << g.moveCount() << " moves (" << passes
      << " passes), " << stones << " stones standing, " << (g.moveCount() - passes - stones)
      << " taken off by captures, " << mystic << " mystic stones standing (" << attributed
      << " attributed), " << changes << " conditional-change commands, " << refused
      << " refused clicks";
    w.summary = s.str();
    return w;
}

} // namespace

const Workload& game19() {
    static const Workload w = makeWorkload(19, 300, 20240519u);
    return w;
}

const Workload& game9() {
    static const Workload w = makeWorkload(9, 80, 909u);
    return w;
}

PositionBefore positionBefore(const Workload& w, int moveNumber) {
    PositionBefore at{GameModel(w.boardSize), support::PlayFlags{}, {}};
    for (const workload::PlayCommand& c : w.game.log) {
        // The click that places move 5 is met while the model holds 4 moves.
        if (c.kind == workload::PlayCommand::Click && at.game.moveCount() == moveNumber - 1) {
            // Only the click that is accepted ends the search: try it on a copy first.
            GameModel trial = at.game;
            support::PlayFlags flags = at.flags;
            if (workload::runCommand(trial, flags, c).outcome == support::ClickOutcomeKind::Placed) {
                at.point = c.point;
                return at;
            }
        }
        // Refused clicks run here too, so the game and flags go through the same commands as in
        // play.
        workload::runCommand(at.game, at.flags, c);
    }
    // No click placed that move, for instance because it was a pass: the result is the position
    // after the whole log, with `point` still zero.
    return at;
}

reference::ClickState literalClickState(const support::PlayFlags& flags) {
    reference::ClickState state;
    state.conditionalChangeMode = support::changeArmed(flags);
    return state;
}

void loadAtEnd(CClientDoc& doc, const Workload& w) {
    doc.setBoardSize(w.boardSize);
    doc.newGame();
    doc.replaceRecord(w.game.game.moveList());
    doc.goToEnd();
}

} // namespace quelda::bench
