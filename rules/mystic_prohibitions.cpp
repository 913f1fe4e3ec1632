// The four prohibitions of mystic stones, and the atari test behind the conditional change.

#include "game_model.h"
#include "string_index.h"

namespace quelda {

namespace {

struct NeighbourCounts {
    int empty = 0, black = 0, white = 0;
};

NeighbourCounts countNeighbours(const BoardPlane& base, int column, int row) {
    NeighbourCounts counts;
    for (const MovePoint n : neighboursOf({column, row})) {
        const int v = base.at(n);
        if (v == kEmpty) ++counts.empty;
        if (v == kBlack) ++counts.black;
        if (v == kWhite) ++counts.white;
    }
    return counts;
}

} // namespace

bool GameModel::isTighteningCapture(int column, int row) const {
    if (baseStrings.empty()) return false;
    for (const MovePoint n : neighboursOf({column, row})) {
        const int v = baseBoard.at(n);
        if (v != kBlack && v != kWhite) continue;   // empty, rim and unattributed mystic stones
        // Kept on purpose: strings of both colours count, the mover's own in atari too.
        const int s = findStringIndex(baseStrings, n);
        if (s >= 0 && countLiberties(baseBoard, baseStrings[s]) == 1) return true;
    }
    return false;
}

bool GameModel::isAttributeChangeCapture(int column, int row) {
    captureCount = 0;
    const BoardPlane savedHolo = holoBoard;
    const BoardPlane savedBase = baseBoard;
    const BoardPlane savedDisplay = displayBoard;

    // Kept on purpose: the trial stone is 2 on both boards, so on the holographic board it joins
    // no mystic group.
    holoBoard.set(column, row, kMysticBase);
    baseBoard.set(column, row, kMysticBase);
    addStoneToStrings(holoStrings, holoBoard, column, row);
    addStoneToStrings(baseStrings, baseBoard, column, row);
    captureOnBase();
    resolveMysticStones();
    rebuildBaseStrings();
    moveStringToTail(baseStrings, column, row);
    captureOnBase();

    // Restore the planes and rebuild both lists column by column.
    // Kept on purpose: refused or not, the trial leaves both lists in that scan order, and the
    // next capture pass starts from it. Both lists are those that adding every
    // point that is a stone on the restored holographic board gives, in that scan, while the two
    // planes are refilled from empty.
    holoBoard = savedHolo;
    baseBoard = savedBase;
    displayBoard = savedDisplay;
    detail::CellMask stones{};
    for (int c = 1; c <= boardSize; ++c)
        for (int r = 1; r <= boardSize; ++r)
            if (BoardPlane::inGrid(c, r)) stones[c * kGridSize + r] = holoBoard.at(c, r) != kEmpty;
    detail::buildStringsInScanOrder(holoStrings, holoBoard, boardSize, kEmpty, stones);
    detail::buildStringsInScanOrder(baseStrings, baseBoard, boardSize, kEmpty, stones);
    return captureCount > 0;
}

bool GameModel::isOpponentEye(int ending, int column, int row) const {
    const NeighbourCounts n = countNeighbours(baseBoard, column, row);
    if (ending == 9) return n.empty == 0 && n.black == 0 && n.white > 0;
    if (ending == 0) return n.empty == 0 && n.white == 0 && n.black > 0;
    return false;
}

bool GameModel::isOpponentTigerMouth(int ending, int column, int row) const {
    const NeighbourCounts n = countNeighbours(baseBoard, column, row);
    if (ending == 9) return n.black == 0 && n.white > 0 && n.empty == 1;
    if (ending == 0) return n.white == 0 && n.black > 0 && n.empty == 1;
    return false;
}

bool GameModel::leavesStringInAtari(int ending, int column, int row) const {
    const int colour = (ending == 8) ? kBlack : (ending == 9) ? kWhite : 0;
    if (colour == 0) return false;
    for (const MovePoint n : neighboursOf({column, row})) {
        if (baseBoard.at(n) != colour) continue;
        const int s = findStringIndex(baseStrings, n);
        if (s >= 0 && countLiberties(baseBoard, baseStrings[s]) == 1) return true;
    }
    return false;
}

} // namespace quelda
