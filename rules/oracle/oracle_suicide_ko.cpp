// Suicide and ko, the two tests of black and white moves.

#include <algorithm>

#include "oracle_game_model.h"
#include "oracle_strings.h"

namespace quelda::oracle {

int GameModel::isSuicide(int side, int column, int row) const {
    for (const MovePoint n : neighboursOf({column, row})) {
        const int v = baseBoard.at(n);
        if (v == side) {
            const int s = oracle::findStringIndex(baseStrings, n);
            if (s < 0) continue;
            if (oracle::countLiberties(baseBoard, baseStrings[s]) == 1) continue;   // own string in atari
            return 0;                                                       // joins a living string
        }
        if (v == kRim || v == kMysticBase) continue;
        const int s = oracle::findStringIndex(baseStrings, n);
        if (s < 0) continue;
        if (oracle::countLiberties(baseBoard, baseStrings[s]) <= 1) return 0;   // captures it
    }
    return 1;
}

int GameModel::isKo(int column, int row) {
    const int n = moveCount;
    // A pass (any entry off the board) never makes a ko.
    if (n >= 1 && (static_cast<size_t>(n) > moveList.size() || !isBoardPoint(moveList[n - 1])))
        return 0;
    replayIntoScratch(n - 1, nullptr);
    const BoardPlane before = scratchBoard;
    const MovePoint candidate{column, row};
    replayIntoScratch(n, &candidate);
    return before == scratchBoard ? 1 : 0;
}

void GameModel::replayIntoScratch(int count, const MovePoint* candidate) {
    scratchStrings.clear();
    scratchBoard.resetForBoard(boardSize);
    const int available = std::min<int>(count, static_cast<int>(moveList.size()));
    auto play = [&](int k, MovePoint p) {
        if (!isBoardPoint(p)) return;   // passes and foreign entries put nothing down
        if (scratchBoard.at(p) != kEmpty) {
            // The record can revisit a point that still holds a stone here (this replay knows no
            // attribution): take that string off first so the list stays true to the plane.
            for (int s = oracle::findStringIndex(scratchStrings, p); s >= 0; s = oracle::findStringIndex(scratchStrings, p)) {
                for (const MovePoint q : scratchStrings[s].points) scratchBoard.set(q, kEmpty);
                scratchStrings.erase(scratchStrings.begin() + s);
            }
            scratchBoard.set(p, kEmpty);
        }
        scratchBoard.set(p, passCode(k));   // the cycle's code: 1, -1, or 2 for endings 9 and 0
        oracle::addStoneToStrings(scratchStrings, scratchBoard, p.column, p.row);
        captureOnPlane(scratchStrings, scratchBoard);
    };
    for (int k = 1; k <= available; ++k) play(k, moveList[k - 1]);
    if (candidate) play(count + 1, *candidate);
    scratchStrings.clear();
}

} // namespace quelda::oracle
