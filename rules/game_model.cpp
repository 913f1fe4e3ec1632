#include "game_model.h"

#include "string_index.h"

namespace quelda {

GameModel::GameModel(int size) : boardSize(size) {
    // The scratch plane's rim must hold the rim code before the first attribution reads it.
    scratchBoard.resetForBoard(boardSize);
    clearGame();
}

// Kept on purpose: changePermitted, captureCount, the label and the code survive the reset, so a
// new game starts with the permission of the game before.
void GameModel::clearGame() {
    resetPosition();
    scratchStrings.clear();
    moveCount = 0;
    moveList.clear();
    moveList.shrink_to_fit();
}

void GameModel::resetPosition() {
    displayBoard.resetForBoard(boardSize);
    holoBoard.resetForBoard(boardSize);
    baseBoard.resetForBoard(boardSize);
    holoStrings.clear();
    baseStrings.clear();
    attributionCurrent = true;
}

void GameModel::rebuildBaseStrings() {
    // The base board is emptied and refilled column by column, each stone added to the list as
    // it comes back: every stone meets its left and upper neighbours restored and its right and
    // lower ones still empty, so the incremental search builds every string. The builder gives
    // that list directly.
    // Kept on purpose: the rebuilt list is ordered by where each string's last stone comes in
    // the scan, not as before; the next capture pass walks it in that order.
    detail::CellMask added{};
    for (int c = 1; c <= boardSize; ++c)
        for (int r = 1; r <= boardSize; ++r)
            if (BoardPlane::inGrid(c, r)) added[c * kGridSize + r] = baseBoard.at(c, r) != kEmpty;
    detail::buildStringsInScanOrder(baseStrings, baseBoard, boardSize, kEmpty, added);
}

} // namespace quelda
