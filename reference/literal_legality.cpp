// The legality tests: suicide and ko for black and white moves, the four prohibitions of mystic
// stones, and the atari test behind the conditional change.

#include "reference/literal_game_model.h"
#include "reference/literal_strings.h"
#include "rules/move_cycle.h"

namespace quelda::reference {

bool LiteralGameModel::isSuicide(int side, int column, int row) const {
    const MovePoint p{column, row};
    for (const MovePoint n : neighboursOf(p)) {
        const int v = baseBoard.at(n);
        if (v == kRim || v == kMysticBase) continue;
        const size_t s = stringHolding(baseStrings, n);
        if (s == baseStrings.size()) continue;
        const int count = liberties(baseBoard, baseStrings[s]);
        if (v == side ? count != 1 : count <= 1) return false;   // joins a living string, or captures
    }
    return true;
}

void LiteralGameModel::replayIntoScratch(int count, const MovePoint* candidate) {
    scratchStrings.clear();
    scratchBoard.resetForBoard(boardSize);
    auto put = [this](int moveNumber, MovePoint p) {
        // Passes and entries of a larger board put nothing down.
        if (!onBoard(p)) return;
        // This replay knows no attribution, so the record can come back to a point that still
        // holds a stone here: that stone's strings leave first.
        if (scratchBoard.at(p) != kEmpty) {
            for (size_t s = stringHolding(scratchStrings, p); s < scratchStrings.size();
                 s = stringHolding(scratchStrings, p)) {
                for (const MovePoint q : scratchStrings[s].points) scratchBoard.set(q, kEmpty);
                scratchStrings.erase(scratchStrings.begin() + static_cast<std::ptrdiff_t>(s));
            }
            scratchBoard.set(p, kEmpty);
        }
        scratchBoard.set(p, sideCode(moveNumber));   // 1, -1, or 2 for a mystic stone
        addStone(scratchStrings, scratchBoard, p);
        // The capture pass of the scratch plane: only this plane and list change.
        size_t at = 0;
        while (at < scratchStrings.size()) {
            const int colour = scratchBoard.at(scratchStrings[at].points.front());
            if ((colour == kBlack || colour == kWhite) && liberties(scratchBoard, scratchStrings[at]) == 0) {
                for (const MovePoint q : scratchStrings[at].points) scratchBoard.set(q, kEmpty);
                scratchStrings.erase(scratchStrings.begin() + static_cast<std::ptrdiff_t>(at));
            } else {
                ++at;
            }
        }
    };
    for (int k = 1; k <= count && k <= static_cast<int>(moveList.size()); ++k)
        put(k, moveList[static_cast<size_t>(k) - 1]);
    if (candidate) put(count + 1, *candidate);
    scratchStrings.clear();
}

bool LiteralGameModel::isKo(int column, int row) {
    const MovePoint p{column, row};
    const int n = moveCount;
    // After a pass (or an entry off the board) the position before it is the one on the board:
    // no ko.
    if (n >= 1 && (n > static_cast<int>(moveList.size()) || !onBoard(moveList[static_cast<size_t>(n) - 1])))
        return false;
    replayIntoScratch(n - 1, nullptr);
    const BoardPlane beforeLastMove = scratchBoard;
    replayIntoScratch(n, &p);
    return scratchBoard == beforeLastMove;
}

bool LiteralGameModel::isTighteningCapture(int column, int row) const {
    const MovePoint p{column, row};
    if (baseStrings.empty()) return false;
    const auto around = neighboursOf(p);
    int noted[4] = {-1, -1, -1, -1};
    for (const StoneString& string : baseStrings)
        for (int k = 0; k < 4; ++k)
            if (baseBoard.at(around[k]) != kMysticBase && string.contains(around[k]))
                noted[k] = liberties(baseBoard, string);
    for (const int count : noted)
        if (count == 1) return true;
    return false;
}

bool LiteralGameModel::isAttributeChangeCapture(int column, int row) {
    const MovePoint p{column, row};
    captureCount = 0;
    const BoardPlane holoBefore = holoBoard, baseBefore = baseBoard, displayBefore = displayBoard;

    // The trial stone is 2 on the holographic board too, so it joins no mystic group there.
    holoBoard.set(p, kMysticBase);
    baseBoard.set(p, kMysticBase);
    addStone(holoStrings, holoBoard, p);
    addStone(baseStrings, baseBoard, p);
    captureOnBase();
    resolveMysticStones();
    rebuildBaseStrings();
    moveToTail(baseStrings, p);
    captureOnBase();

    // Back to the position before, both lists rebuilt point by point in column order.
    holoStrings.clear();
    baseStrings.clear();
    for (int c = 1; c <= boardSize; ++c)
        for (int r = 1; r <= boardSize; ++r) {
            holoBoard.set(c, r, kEmpty);
            baseBoard.set(c, r, kEmpty);
        }
    for (int c = 1; c <= boardSize; ++c)
        for (int r = 1; r <= boardSize; ++r) {
            holoBoard.set(c, r, holoBefore.at(c, r));
            baseBoard.set(c, r, baseBefore.at(c, r));
            displayBoard.set(c, r, displayBefore.at(c, r));
            if (holoBoard.at(c, r) == kEmpty) continue;
            addStone(holoStrings, holoBoard, {c, r});
            addStone(baseStrings, baseBoard, {c, r});
        }
    return captureCount > 0;
}

namespace {

// The neighbour values on the base board, sorted into what the eye and tiger's-mouth rules ask.
struct Surroundings {
    int open = 0, own = 0, theirs = 0;
};

Surroundings surroundings(const BoardPlane& base, MovePoint p, int ending) {
    const int mover = ending == 9 ? kBlack : kWhite;
    Surroundings s;
    for (const MovePoint n : neighboursOf(p)) {
        const int v = base.at(n);
        s.open += v == kEmpty;
        s.own += v == mover;
        s.theirs += v == -mover;
    }
    return s;
}

} // namespace

bool LiteralGameModel::isOpponentEye(int ending, int column, int row) const {
    const MovePoint p{column, row};
    if (ending != 9 && ending != 0) return false;
    const Surroundings s = surroundings(baseBoard, p, ending);
    return s.open == 0 && s.own == 0 && s.theirs >= 1;
}

bool LiteralGameModel::isOpponentTigerMouth(int ending, int column, int row) const {
    const MovePoint p{column, row};
    if (ending != 9 && ending != 0) return false;
    const Surroundings s = surroundings(baseBoard, p, ending);
    return s.open == 1 && s.own == 0 && s.theirs >= 1;
}

bool LiteralGameModel::leavesStringInAtari(int ending, int column, int row) const {
    const MovePoint p{column, row};
    if (ending != 8 && ending != 9) return false;
    const int threatened = ending == 8 ? kBlack : kWhite;
    for (const MovePoint n : neighboursOf(p)) {
        if (baseBoard.at(n) != threatened) continue;
        const size_t s = stringHolding(baseStrings, n);
        if (s < baseStrings.size() && liberties(baseBoard, baseStrings[s]) == 1) return true;
    }
    return false;
}

} // namespace quelda::reference
