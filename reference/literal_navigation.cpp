#include "reference/literal_navigation.h"

#include "reference/literal_strings.h"
#include "rules/move_cycle.h"

namespace quelda::reference {

namespace {

// The empty board, then the first `count` entries; `count` entries are then on the board.
void replayFromEmptyBoard(LiteralGameModel& game, int count) {
    game.emptyPosition();
    for (int index = 0; index < count; ++index) replayEntry(game, index, true);
    game.moveCount = count;
}

} // namespace

void replayEntry(LiteralGameModel& game, int index, bool recomputePermission) {
    if (index < 0 || index >= static_cast<int>(game.moveList.size())) return;
    const MovePoint p = game.moveList[static_cast<size_t>(index)];
    const int moveNumber = index + 1;
    const int ending = moveNumber % 10;

    game.lastMoveCode = pointCode(game.boardSize, p.column, p.row);
    if (!game.onBoard(p)) {
        // A pass, or an entry of a larger board: it shows in the status line, and its stone
        // would stand in the rim, where no plane or list takes it. Nothing around it is in atari.
        game.lastMoveLabel = cycleCodes(moveNumber, false).label;
        if (recomputePermission && (ending == 8 || ending == 9)) game.changePermitted = 0;
        return;
    }
    if (game.holoBoard.at(p) != kEmpty) {
        // The record comes back to a stone that a removal by hand put back into play, or that a
        // changed stone left as a mystic one: it goes as the right click takes a string.
        game.removeStringAt(game.holoStrings, game.holoBoard, p);
        game.rebuildBaseStrings();
    }

    // Only the tightening-capture test decides whether a move ending in 9 or 0 was a changed stone.
    const bool changed = (ending == 9 || ending == 0) && game.isTighteningCapture(p.column, p.row);
    const CycleCodes codes = cycleCodes(moveNumber, changed);
    game.lastMoveLabel = codes.label;
    game.displayBoard.set(p, codes.display);
    game.holoBoard.set(p, codes.holo);
    game.baseBoard.set(p, codes.base);
    addStone(game.holoStrings, game.holoBoard, p);
    addStone(game.baseStrings, game.baseBoard, p);
    if (recomputePermission && (ending == 8 || ending == 9))
        game.changePermitted = game.leavesStringInAtari(ending, p.column, p.row) ? 1 : 0;
    game.settleAfterMove(p);
}

void stepBack(LiteralGameModel& game) {
    if (game.moveCount == 0) return;
    replayFromEmptyBoard(game, game.moveCount - 1);
}

void stepForward(LiteralGameModel& game) {
    if (game.moveCount >= static_cast<int>(game.moveList.size())) return;
    replayFromEmptyBoard(game, game.moveCount + 1);
}

void goToStart(LiteralGameModel& game) {
    game.emptyPosition();
    game.moveCount = 0;
}

void goToEnd(LiteralGameModel& game) {
    for (; game.moveCount < static_cast<int>(game.moveList.size()); ++game.moveCount)
        replayEntry(game, game.moveCount, false);
}

} // namespace quelda::reference
