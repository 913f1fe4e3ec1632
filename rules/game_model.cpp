#include "rules/game_model.h"

#include <algorithm>
#include <atomic>

#include "rules/string_index.h"

namespace quelda {

GameModel::GameModel(int size) : boardSize_(size) {
    // The scratch plane's rim must hold the rim code before the first attribution reads it.
    scratchBoard_.resetForBoard(boardSize_);
    clearGame();
}

// Kept on purpose: changePermitted, captureCount, the label and the code survive the reset, so a
// new game starts with the permission of the game before.
void GameModel::clearGame() {
    resetPosition();
    scratchStrings_.clear();
    moveCount_ = 0;
    moveList_.clear();
    moveList_.shrink_to_fit();
    stampRecord();
}

void GameModel::resetPosition() {
    displayBoard_.resetForBoard(boardSize_);
    holoBoard_.resetForBoard(boardSize_);
    baseBoard_.resetForBoard(boardSize_);
    holoStrings_.clear();
    baseStrings_.clear();
    baseRecipe_ = {};
    attributionCurrent_ = true;
}

void GameModel::setBoardSize(int size) {
    writeOutBaseStrings();   // a recipe rebuilds on the board size it was made for
    boardSize_ = size;
}

void GameModel::switchBoardKeepingRecord(int size) {
    MoveList record = std::move(moveList_);
    boardSize_ = size;
    clearGame();
    moveList_ = std::move(record);
    stampRecord();
}

GamePosition GameModel::position() const {
    writeOutBaseStrings();
    return {boardSize_,      displayBoard_,  holoBoard_,     baseBoard_,       scratchBoard_,
            changePermitted_, moveCount_,    captureCount_,  lastMoveLabel_,   lastMoveCode_,
            holoStrings_,    baseStrings_,   scratchStrings_, moveList_,       recordModified_,
            attributionCurrent_};
}

void GameModel::installPosition(GamePosition p) {
    boardSize_ = p.boardSize;
    displayBoard_ = p.displayBoard;
    holoBoard_ = p.holoBoard;
    baseBoard_ = p.baseBoard;
    scratchBoard_ = p.scratchBoard;
    changePermitted_ = p.changePermitted;
    moveCount_ = p.moveCount;
    captureCount_ = p.captureCount;
    lastMoveLabel_ = std::move(p.lastMoveLabel);
    lastMoveCode_ = std::move(p.lastMoveCode);
    holoStrings_ = std::move(p.holoStrings);
    baseStrings_ = std::move(p.baseStrings);
    baseRecipe_ = {};
    scratchStrings_ = std::move(p.scratchStrings);
    moveList_ = std::move(p.moveList);
    stampRecord();
    recordModified_ = p.recordModified;
    attributionCurrent_ = p.attributionCurrent;
    koMemo_.clear();
}

void GameModel::replaceRecord(MoveList moves) {
    moveList_ = std::move(moves);
    stampRecord();
}

void GameModel::stampRecord() {
    static std::atomic<uint64_t> lastStamp{0};
    recordStamp_ = ++lastStamp;
}

void GameModel::appendToRecord(const MoveList& moves) {
    moveList_.reserve(moveList_.size() + moves.size());
    moveList_.insert(moveList_.end(), moves.begin(), moves.end());
    stampRecord();
}

void GameModel::reserveRecord(size_t entries) { moveList_.reserve(entries); }

GameModel::ShownState GameModel::shownState() const {
    writeOutBaseStrings();
    return {displayBoard_,  holoBoard_,     baseBoard_,     scratchBoard_,    holoStrings_,
            baseStrings_,   scratchStrings_, lastMoveLabel_, lastMoveCode_,    changePermitted_,
            moveCount_,     captureCount_};
}

void GameModel::restoreShownState(ShownState& s) noexcept {
    displayBoard_ = s.displayBoard;
    holoBoard_ = s.holoBoard;
    baseBoard_ = s.baseBoard;
    scratchBoard_ = s.scratchBoard;
    holoStrings_.swap(s.holoStrings);
    baseStrings_.swap(s.baseStrings);
    baseRecipe_ = {};
    scratchStrings_.swap(s.scratchStrings);
    lastMoveLabel_.swap(s.lastMoveLabel);
    lastMoveCode_.swap(s.lastMoveCode);
    changePermitted_ = s.changePermitted;
    moveCount_ = s.moveCount;
    captureCount_ = s.captureCount;
}

GameModel::Backup GameModel::backup(bool withRecordTail) const {
    Backup b{shownState(), std::nullopt, moveList_.size(), recordStamp_, boardSize_, recordModified_,
             attributionCurrent_};
    if (withRecordTail) b.recordTail.emplace(moveList_.begin() + std::min<size_t>(moveCount_, moveList_.size()), moveList_.end());
    return b;
}

void GameModel::restore(Backup& b) noexcept {
    // The ko test's memo may have been caught half-way through its replay: it starts again.
    koMemo_.clear();
    if (b.recordTail) {
        // Entries are only ever dropped from the position on, and vectors keep their storage when
        // they shrink: the dropped ones go back where they were without an allocation.
        const size_t position = b.recordSize - b.recordTail->size();
        if (moveList_.capacity() < b.recordSize) return;
        moveList_.resize(std::min(moveList_.size(), position));
        moveList_.insert(moveList_.end(), b.recordTail->begin(), b.recordTail->end());
    } else if (recordStamp_ != b.recordStamp) {
        return;
    }
    recordStamp_ = b.recordStamp;
    restoreShownState(b.shown);
    boardSize_ = b.boardSize;
    recordModified_ = b.recordModified;
    attributionCurrent_ = b.attributionCurrent;
}

namespace {

// The base list of a plane: the board emptied and refilled column by column, each stone added
// to the list as it comes back. Every stone meets its left and upper neighbours restored and its
// right and lower ones still empty, so the incremental search builds every string; the builder
// gives that list directly.
void rebuildInScanOrder(StringList& list, const BoardPlane& base, int n) {
    detail::CellMask added{};
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            if (BoardPlane::inGrid(c, r)) added[c * kGridSize + r] = base.at(c, r) != kEmpty;
    detail::buildStringsInScanOrder(list, base, n, kEmpty, added);
}

} // namespace

void GameModel::rebuildBaseStrings() {
    // Kept on purpose: the rebuilt list is ordered by where each string's last stone comes in
    // the scan, whatever order the strings had; the next capture pass walks it in that order.
    rebuildInScanOrder(baseStrings_, baseBoard_, boardSize_);
    baseRecipe_ = {};
}

void GameModel::writeOutBaseStrings() const {
    if (!baseRecipe_.pending) return;
    const BaseListRecipe& recipe = baseRecipe_;
    if (!recipe.addedStone) {
        rebuildInScanOrder(baseStrings_, baseBoard_, boardSize_);
    } else {
        BoardPlane before = baseBoard_;
        before.set(*recipe.addedStone, kEmpty);
        rebuildInScanOrder(baseStrings_, before, boardSize_);
    }
    if (recipe.tail) moveStringToTail(baseStrings_, recipe.tail->column, recipe.tail->row);
    if (recipe.addedStone)
        addStoneToStrings(baseStrings_, baseBoard_, recipe.addedStone->column, recipe.addedStone->row);
    // Only now: memory running out on the way leaves the recipe to write the list out again.
    baseRecipe_ = {};
}

} // namespace quelda
