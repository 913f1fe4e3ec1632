#include "oracle_game_model.h"
#include "oracle_strings.h"

namespace quelda::oracle {

GameModel::GameModel(int size) : boardSize(size) {
    // The scratch plane's rim must hold the rim code before the first attribution reads it.
    scratchBoard.resetForBoard(boardSize);
    clearGame();
}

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
}

void GameModel::rebuildBaseStrings() {
    baseStrings.clear();
    std::vector<int32_t> saved;
    saved.reserve(boardSize * boardSize);
    for (int c = 1; c <= boardSize; ++c)
        for (int r = 1; r <= boardSize; ++r) {
            saved.push_back(baseBoard.at(c, r));
            baseBoard.set(c, r, kEmpty);
        }
    // Refilled column by column: each stone meets its left and upper neighbours restored and its
    // right and lower ones still empty, so the incremental search builds every string.
    size_t i = 0;
    for (int c = 1; c <= boardSize; ++c)
        for (int r = 1; r <= boardSize; ++r) {
            const int32_t value = saved[i++];
            baseBoard.set(c, r, value);
            if (value != kEmpty) oracle::addStoneToStrings(baseStrings, baseBoard, c, r);
        }
}

} // namespace quelda::oracle
