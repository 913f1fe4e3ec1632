// Passes, and the removal of a string by hand.

#include "game_model.h"

namespace quelda {

void GameModel::passAt(MovePoint p) {
    const int n = ++moveCount;
    // The pass cell lies in the rim; only the display plane records it.
    displayBoard.set(p, passCode(n));
    lastMoveLabel = passLabel(n);
    lastMoveCode = pointCode(boardSize, p.column, p.row);
    recordEntry(n, p);
}

void GameModel::onPass() { passAt(singlePassPoint()); }

void GameModel::onPassToEight() {
    if (precedesMysticTurn(moveCount)) return;
    for (int i = moveEnding(moveCount); i < 8; ++i) passAt(passSeriesPoint());
}

void GameModel::rightClickRemoval(int column, int row, bool removalMode) {
    // Kept on purpose: the reach is 1..19 on every board size (beyond N lies the rim, which holds
    // no string); the holographic strings are not rebuilt and no attribution runs, so mystic
    // stones keep their colour until the next placement.
    const bool inReach = column >= 1 && column <= 19 && row >= 1 && row <= 19;
    const int capturedBefore = captureCount;
    if (inReach && removalMode && holoBoard.at(column, row) != kEmpty) {
        removeStringAt(holoStrings, holoBoard, column, row);
        attributionCurrent = false;
    }
    // Whether or not anything went, the base strings are rebuilt and judged again.
    rebuildBaseStrings();
    if (moveCount >= 1 && static_cast<size_t>(moveCount) <= moveList.size()) {
        const MovePoint last = moveList[moveCount - 1];
        moveStringToTail(baseStrings, last.column, last.row);
    }
    captureOnBase();
    if (captureCount != capturedBefore) attributionCurrent = false;
}

} // namespace quelda
