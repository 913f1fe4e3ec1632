/*
 * Moves the shown position through the record by replaying its entries onto the game. A step
 * either way empties the board and replays from entry 0, so its cost grows with the move number,
 * while going to the end adds only the missing entries.
 */
#include "record/navigation.h"

namespace quelda {

void replayEntry(GameModel& game, int i, ReplayKind kind) {
    if (i < 0 || i >= static_cast<int>(game.moveList().size())) return;
    const MovePoint p = game.moveList()[i];
    if (game.isBoardPoint(p))
        game.replayStone(i + 1, p, kind);
    else
        game.replayPass(i + 1, p, kind);
}

void replayFromStart(GameModel& game, int count, ReplayKind kind, const ProgressObserver& progress) {
    game.resetPosition();
    ProgressTicker ticker(progress, count);
    for (int i = 0; i < count; ++i) {
        replayEntry(game, i, kind);
        ticker.step();
    }
    ticker.finish();
    // replayEntry skips an index past the list, but moveCount still becomes count, so callers must
    // keep count within the record.
    game.setMoveCount(count);
}

void stepBack(GameModel& game) {
    if (game.moveCount() <= 0) return;
    replayFromStart(game, game.moveCount() - 1, ReplayKind::OneMoveStep);
}

void stepForward(GameModel& game) {
    if (game.moveCount() >= static_cast<int>(game.moveList().size())) return;
    replayFromStart(game, game.moveCount() + 1, ReplayKind::OneMoveStep);
}

void goToStart(GameModel& game) {
    game.resetPosition();
    game.setMoveCount(0);
}

// Kept on purpose: the position shown is the starting point (after a removal by hand, too), and
// changePermitted is not recomputed.
void goToEnd(GameModel& game, const ProgressObserver& progress) {
    const int end = static_cast<int>(game.moveList().size());
    ProgressTicker ticker(progress, end - game.moveCount());
    while (game.moveCount() < end) {
        // moveCount is also the 0-based index of the next entry: at 3, entry 3 is replayed as move
        // 4.
        replayEntry(game, game.moveCount(), ReplayKind::Plain);
        game.setMoveCount(game.moveCount() + 1);
        ticker.step();
    }
    ticker.finish();
}

} // namespace quelda
