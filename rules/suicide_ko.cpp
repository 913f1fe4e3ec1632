// Suicide and ko, the two tests of black and white moves.

#include <algorithm>

#include "rules/game_model.h"
#include "rules/scratch_replay.h"

namespace quelda {

bool GameModel::isSuicide(int colour, int column, int row) const {
    writeOutBaseStrings();
    for (const MovePoint n : neighboursOf({column, row})) {
        const int v = baseBoard_.at(n);
        if (v == colour) {
            const int s = findStringIndex(baseStrings_, n);
            if (s < 0) continue;
            if (countLiberties(baseBoard_, baseStrings_[s]) == 1) continue;   // own string in atari
            return false;                                                   // joins a living string
        }
        if (v == kRim || v == kMysticBase) continue;
        const int s = findStringIndex(baseStrings_, n);
        if (s < 0) continue;
        if (countLiberties(baseBoard_, baseStrings_[s]) <= 1) return false;   // captures it
    }
    return true;
}

bool GameModel::isKo(int column, int row) const {
    const int n = moveCount_;
    // A pass (any entry off the board) never makes a ko.
    if (n >= 1 && (static_cast<size_t>(n) > moveList_.size() || !isBoardPoint(moveList_[n - 1])))
        return false;
    // The position before the last move, and the position after it with the candidate played:
    // both replays start from positions the memo keeps for this record.
    BoardPlane before;
    koMemo_.load(moveList_, recordStamp_, boardSize_, std::max(n - 1, 0), before, nullptr);
    StringList& strings = koMemo_.workingList();
    koMemo_.load(moveList_, recordStamp_, boardSize_, std::max(n, 0), scratchBoard_, &strings);
    playScratchMove(scratchBoard_, strings, boardSize_, n + 1, {column, row});
    scratchStrings_.clear();
    return before == scratchBoard_;
}

} // namespace quelda
