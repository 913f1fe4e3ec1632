// Passes, and the removal of a string by hand.

#include "rules/game_model.h"

namespace quelda {

void GameModel::passAt(MovePoint p) {
    const int n = ++moveCount_;
    // The pass cell lies in the rim; only the display plane records it.
    displayBoard_.set(p, passCode(n));
    lastMoveLabel_ = passLabel(n);
    lastMoveCode_ = pointCode(boardSize_, p.column, p.row);
    recordEntry(n, p);
}

void GameModel::replayPass(int moveNumber, MovePoint p, ReplayKind kind) {
    lastMoveCode_ = pointCode(boardSize_, p.column, p.row);
    lastMoveLabel_ = passLabel(moveNumber);
    // A pass leaves no string in atari.
    if (kind == ReplayKind::OneMoveStep && precedesMysticTurn(moveNumber)) changePermitted_ = 0;
}

void GameModel::onPass() { passAt(singlePassPoint()); }

void GameModel::onPassToEight() {
    if (precedesMysticTurn(moveCount_)) return;
    for (int i = moveEnding(moveCount_); i < 8; ++i) passAt(passSeriesPoint());
}

void GameModel::rightClickRemoval(int column, int row, bool removalMode) {
    // Kept on purpose: the reach is 1..19 on every board size (beyond N lies the rim, which holds
    // no string); the holographic strings are not rebuilt and no attribution runs, so mystic
    // stones keep their colour until the next placement.
    const bool inReach = column >= 1 && column <= 19 && row >= 1 && row <= 19;
    const int capturedBefore = captureCount_;
    if (inReach && removalMode && holoBoard_.at(column, row) != kEmpty) {
        removeStringAt(holoStrings_, holoBoard_, column, row);
        attributionCurrent_ = false;
    }
    // Whether or not anything went, the base strings are rebuilt and judged again.
    rebuildBaseStrings();
    if (moveCount_ >= 1 && static_cast<size_t>(moveCount_) <= moveList_.size()) {
        const MovePoint last = moveList_[moveCount_ - 1];
        moveStringToTail(baseStrings_, last.column, last.row);
    }
    captureOnBase();
    if (captureCount_ != capturedBefore) attributionCurrent_ = false;
}

} // namespace quelda
