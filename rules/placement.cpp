// Putting a move's stone on a point, played or replayed from the record, and the settling that
// follows every stone.

#include "rules/game_model.h"

namespace quelda {

void GameModel::placeMove(int column, int row, bool changeArmed) {
    if (!isBoardPoint(column, row)) return;
    // A move played now takes the next number and goes into the record; a replayed entry has
    // both already.
    const int n = ++moveCount_;
    recordEntry(n, {column, row});
    // Kept on purpose: a changed stone had no suicide or ko test, so it can fill the last
    // liberty of its own string, which the capture pass then takes off with it.
    writeStone(n, {column, row}, changeArmed, false);
}

void GameModel::replayStone(int moveNumber, MovePoint p, ReplayKind kind) {
    if (!isBoardPoint(p)) return;
    // The point can hold a stone after a manual removal brought a string back into play or a
    // conditional change came back as a mystic stone: clear it the way the removal does, so the
    // planes and the lists stay in step.
    if (holoBoard_.at(p) != kEmpty) {
        removeStringAt(holoStrings_, holoBoard_, p.column, p.row);
        // The removal only frees points, so a standing recipe stays sound: the rebuild waits.
        if (baseRecipe_.pending)
            baseRecipe_ = BaseListRecipe::rebuild();
        else
            rebuildBaseStrings();
    }
    // The record does not keep the conditional change: it is derived anew, from the
    // tightening-capture test on the position before the move.
    // Kept on purpose: a changed stone that took no last liberty comes back as a mystic stone.
    const bool changed = isMysticTurn(moveNumber) && isTighteningCapture(p.column, p.row);
    // Kept on purpose: a one-move step judges the permission before the captures, unlike the
    // click flow, which asks after settling.
    writeStone(moveNumber, p, changed, kind == ReplayKind::OneMoveStep && precedesMysticTurn(moveNumber));
}

void GameModel::writeStone(int moveNumber, MovePoint p, bool changed, bool permitBeforeCaptures) {
    lastMoveCode_ = pointCode(boardSize_, p.column, p.row);
    // A recipe adds the stone to the rebuild of the board without it, so the point must be empty.
    if (baseRecipe_.pending && (baseRecipe_.addedStone || baseBoard_.at(p) != kEmpty)) writeOutBaseStrings();
    const CycleCodes codes = cycleCodes(moveNumber, changed);
    displayBoard_.set(p, codes.display);
    holoBoard_.set(p, codes.holo);
    baseBoard_.set(p, codes.base);
    lastMoveLabel_ = codes.label;

    addStoneToStrings(holoStrings_, holoBoard_, p.column, p.row);
    if (baseRecipe_.pending) {
        baseRecipe_.addedStone = p;
    } else {
        addStoneToStrings(baseStrings_, baseBoard_, p.column, p.row);
    }
    if (permitBeforeCaptures) judgeChangePermission(moveEnding(moveNumber), p.column, p.row);
    settleAfterMove(p.column, p.row);
}

void GameModel::judgeChangePermission(int ending, int column, int row) {
    changePermitted_ = leavesStringInAtari(ending, column, row) ? 1 : 0;
}

void GameModel::settleAfterMove(int column, int row) {
    // Twice: the first attribution can recolour mystic stones, which joins or splits base strings
    // and can take the last liberty of a string.
    // Kept on purpose: no third pass; a string the second attribution leaves without liberties
    // stands until the next move's capture pass.
    attributionCurrent_ = true;   // both ways out end with an attribution of the final board
    const MovePoint stone{column, row};
    if (baseRecipe_.pending)
        captureAfterStone(stone);
    else
        captureOnBase();
    thread_local std::vector<MovePoint> recoloured;
    recoloured.clear();
    resolveMysticStones(&recoloured);
    // The rebuild and the move to the tail stay a recipe while the second pass takes nothing.
    baseRecipe_ = BaseListRecipe::rebuildWithTail(stone);
    // When the second capture pass takes nothing, the holographic board and its strings are those
    // the first attribution saw, so the second attribution writes the same colours, and the
    // rebuild and the move to the tail give the same list again: the position is settled.
    if (!anyCaptureAround(recoloured)) return;
    writeOutBaseStrings();
    captureOnBase();
    resolveMysticStones();
    rebuildBaseStrings();
    moveStringToTail(baseStrings_, column, row);
}

void GameModel::recordEntry(int moveNumber, MovePoint p) {
    const size_t before = static_cast<size_t>(moveNumber - 1);
    if (moveList_.size() < before) return;   // cannot arise: the record covers every move on the board
    moveList_.resize(before);                // drops the moves taken back by navigation
    moveList_.push_back(p);
    stampRecord();
    recordModified_ = true;
}

} // namespace quelda
