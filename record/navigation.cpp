#include "navigation.h"

#include "move_cycle.h"

namespace quelda {

namespace {

// A pass, or an entry that belongs to a larger board or to nothing: it uses up its move number
// and shows in the status line, but no plane or list sees it.
void replayAsPass(GameModel& game, int moveNumber, MovePoint p, ReplayKind kind) {
    game.lastMoveCode = pointCode(game.boardSize, p.column, p.row);
    game.lastMoveLabel = passLabel(moveNumber);
    // A pass leaves no string in atari.
    if (kind == ReplayKind::OneMoveStep && precedesMysticTurn(moveNumber)) game.changePermitted = 0;
}

} // namespace

void replayEntry(GameModel& game, int i, ReplayKind kind) {
    if (i < 0 || i >= static_cast<int>(game.moveList.size())) return;
    const MovePoint p = game.moveList[i];
    const int moveNumber = i + 1;

    if (!game.isBoardPoint(p)) {
        replayAsPass(game, moveNumber, p, kind);
        return;
    }

    // The point can hold a stone after a manual removal brought a string back into play or a
    // conditional change came back as a mystic stone: clear it the way the removal does, so the
    // planes and the lists stay in step.
    if (game.holoBoard.at(p) != kEmpty) {
        game.removeStringAt(game.holoStrings, game.holoBoard, p.column, p.row);
        game.rebuildBaseStrings();
    }

    game.lastMoveCode = pointCode(game.boardSize, p.column, p.row);

    // The record does not keep the conditional change: it is derived anew, from the
    // tightening-capture test on the position before the move.
    // Kept on purpose: a changed stone that took no last liberty comes back as a mystic stone.
    const bool changed = isMysticTurn(moveNumber) && game.isTighteningCapture(p.column, p.row);
    const CycleCodes codes = cycleCodes(moveNumber, changed);
    game.displayBoard.set(p, codes.display);
    game.holoBoard.set(p, codes.holo);
    game.baseBoard.set(p, codes.base);
    game.lastMoveLabel = codes.label;

    addStoneToStrings(game.holoStrings, game.holoBoard, p.column, p.row);
    addStoneToStrings(game.baseStrings, game.baseBoard, p.column, p.row);

    // Kept on purpose: before the captures, unlike the click flow, which asks after settling.
    if (kind == ReplayKind::OneMoveStep && precedesMysticTurn(moveNumber))
        game.changePermitted = game.leavesStringInAtari(moveEnding(moveNumber), p.column, p.row) ? 1 : 0;

    game.settleAfterMove(p.column, p.row);
}

void replayFromStart(GameModel& game, int count, ReplayKind kind, const ProgressObserver& progress) {
    game.resetPosition();
    ProgressTicker ticker(progress, count);
    for (int i = 0; i < count; ++i) {
        replayEntry(game, i, kind);
        ticker.step();
    }
    ticker.finish();
    game.moveCount = count;
}

void stepBack(GameModel& game) {
    if (game.moveCount <= 0) return;
    replayFromStart(game, game.moveCount - 1, ReplayKind::OneMoveStep);
}

void stepForward(GameModel& game) {
    if (game.moveCount >= static_cast<int>(game.moveList.size())) return;
    replayFromStart(game, game.moveCount + 1, ReplayKind::OneMoveStep);
}

void goToStart(GameModel& game) {
    game.resetPosition();
    game.moveCount = 0;
}

// Kept on purpose: the position shown is the starting point (after a removal by hand, too), and
// changePermitted is not recomputed.
void goToEnd(GameModel& game, const ProgressObserver& progress) {
    const int end = static_cast<int>(game.moveList.size());
    ProgressTicker ticker(progress, end - game.moveCount);
    while (game.moveCount < end) {
        replayEntry(game, game.moveCount, ReplayKind::Plain);
        ++game.moveCount;
        ticker.step();
    }
    ticker.finish();
}

} // namespace quelda
