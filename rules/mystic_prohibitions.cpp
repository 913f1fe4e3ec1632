// The four prohibitions of mystic stones, and the atari test behind the conditional change.

#include "rules/game_model.h"
#include "rules/string_flood.h"
#include "rules/string_index.h"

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
    // A stone next to the point is a string of the list, which is then not empty.
    if (baseRecipe_.pending) return neighbourStringInAtari(0, column, row);
    if (baseStrings_.empty()) return false;
    for (const MovePoint n : neighboursOf({column, row})) {
        const int v = baseBoard_.at(n);
        if (v != kBlack && v != kWhite) continue;   // empty, rim and unattributed mystic stones
        // Kept on purpose: strings of both colours count, the mover's own in atari too.
        const int s = findStringIndex(baseStrings_, n);
        if (s >= 0 && countLiberties(baseBoard_, baseStrings_[s]) == 1) return true;
    }
    return false;
}

bool GameModel::isAttributeChangeCapture(int column, int row) {
    writeOutBaseStrings();
    captureCount_ = 0;
    const BoardPlane savedHolo = holoBoard_;
    const BoardPlane savedBase = baseBoard_;
    const BoardPlane savedDisplay = displayBoard_;

    // Kept on purpose: the trial stone is 2 on both boards, so on the holographic board it joins
    // no mystic group.
    holoBoard_.set(column, row, kMysticBase);
    baseBoard_.set(column, row, kMysticBase);
    addStoneToStrings(holoStrings_, holoBoard_, column, row);
    addStoneToStrings(baseStrings_, baseBoard_, column, row);
    captureOnBase();
    resolveMysticStones();
    rebuildBaseStrings();
    moveStringToTail(baseStrings_, column, row);
    captureOnBase();

    // Restore the planes and rebuild both lists column by column.
    // Kept on purpose: refused or not, the trial leaves both lists in that scan order, and the
    // next capture pass starts from it. Both lists are those that adding every
    // point that is a stone on the restored holographic board gives, in that scan, while the two
    // planes are refilled from empty.
    holoBoard_ = savedHolo;
    baseBoard_ = savedBase;
    displayBoard_ = savedDisplay;
    detail::CellMask stones{};
    for (int c = 1; c <= boardSize_; ++c)
        for (int r = 1; r <= boardSize_; ++r)
            if (BoardPlane::inGrid(c, r)) stones[c * kGridSize + r] = holoBoard_.at(c, r) != kEmpty;
    detail::buildStringsInScanOrder(holoStrings_, holoBoard_, boardSize_, kEmpty, stones);
    detail::buildStringsInScanOrder(baseStrings_, baseBoard_, boardSize_, kEmpty, stones);
    return captureCount_ > 0;
}

bool GameModel::isOpponentEye(int ending, int column, int row) const {
    const NeighbourCounts n = countNeighbours(baseBoard_, column, row);
    if (ending == 9) return n.empty == 0 && n.black == 0 && n.white > 0;
    if (ending == 0) return n.empty == 0 && n.white == 0 && n.black > 0;
    return false;
}

bool GameModel::isOpponentTigerMouth(int ending, int column, int row) const {
    const NeighbourCounts n = countNeighbours(baseBoard_, column, row);
    if (ending == 9) return n.black == 0 && n.white > 0 && n.empty == 1;
    if (ending == 0) return n.white == 0 && n.black > 0 && n.empty == 1;
    return false;
}

bool GameModel::leavesStringInAtari(int ending, int column, int row) const {
    const int colour = (ending == 8) ? kBlack : (ending == 9) ? kWhite : 0;
    if (colour == 0) return false;
    if (baseRecipe_.pending) return neighbourStringInAtari(colour, column, row);
    for (const MovePoint n : neighboursOf({column, row})) {
        if (baseBoard_.at(n) != colour) continue;
        const int s = findStringIndex(baseStrings_, n);
        if (s >= 0 && countLiberties(baseBoard_, baseStrings_[s]) == 1) return true;
    }
    return false;
}

bool GameModel::neighbourStringInAtari(int colour, int column, int row) const {
    detail::StringFlood strings(baseBoard_);
    for (const MovePoint n : neighboursOf({column, row})) {
        const int v = baseBoard_.at(n);
        if (colour == 0 ? (v != kBlack && v != kWhite) : v != colour) continue;
        if (strings.flood(n) && strings.liberties() == 1) return true;
    }
    return false;
}

} // namespace quelda
