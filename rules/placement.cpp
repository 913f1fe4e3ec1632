// Putting the next move of the cycle on a point, and the settling that follows every move.

#include "game_model.h"

namespace quelda {

void GameModel::placeMove(int column, int row, bool changeArmed) {
    if (!isBoardPoint(column, row)) return;
    const int n = ++moveCount;
    lastMoveCode = pointCode(boardSize, column, row);

    // Kept on purpose: a changed stone had no suicide or ko test, so it can fill the last
    // liberty of its own string, which the capture pass then takes off with it.
    const CycleCodes codes = cycleCodes(n, changeArmed);
    displayBoard.set(column, row, codes.display);
    holoBoard.set(column, row, codes.holo);
    baseBoard.set(column, row, codes.base);
    lastMoveLabel = codes.label;

    recordEntry(n, {column, row});

    addStoneToStrings(holoStrings, holoBoard, column, row);
    addStoneToStrings(baseStrings, baseBoard, column, row);
    settleAfterMove(column, row);
}

void GameModel::settleAfterMove(int column, int row) {
    // Twice: the first attribution can recolour mystic stones, which joins or splits base strings
    // and can take the last liberty of a string.
    // Kept on purpose: no third pass; a string the second attribution leaves without liberties
    // stands until the next move's capture pass.
    attributionCurrent = true;   // both ways out end with an attribution of the final board
    captureOnBase();
    resolveMysticStones();
    rebuildBaseStrings();
    moveStringToTail(baseStrings, column, row);
    const int capturedBefore = captureCount;
    captureOnBase();
    // When the second capture pass takes nothing, the holographic board and its strings are those
    // the first attribution saw, so the second attribution writes the same colours, and the
    // rebuild and the move to the tail give the same list again: the position is settled.
    if (captureCount == capturedBefore) return;
    resolveMysticStones();
    rebuildBaseStrings();
    moveStringToTail(baseStrings, column, row);
}

void GameModel::recordEntry(int moveNumber, MovePoint p) {
    const size_t before = static_cast<size_t>(moveNumber - 1);
    if (moveList.size() < before) return;   // cannot arise: the record covers every move on the board
    moveList.resize(before);                // drops the moves taken back by navigation
    moveList.push_back(p);
    recordModified = true;
}

} // namespace quelda
