#include "game_in_play.h"

#include "board_geometry.h"
#include "move_flow.h"

namespace quelda {

namespace {

constexpr int kStepsOfTen = 10;

// Refused while the engine thinks, so that a command given during the turn never acts later.
FileResult refusedDuringTurn() { return {false, ""}; }

} // namespace

GameInPlay::GameInPlay(int boardSize) : doc_(boardSize) {}

GameInPlay::~GameInPlay() { close(); }

void GameInPlay::close() {
    if (closed_) return;
    closed_ = true;
    if (boardInputEnabled_ == 1 && playingMachine()) boardInputEnabled_ = 0;
    engine_.stop();
}

void GameInPlay::showMessage(const char* caption, const char* text) {
    if (listener_) listener_->showMessage(caption, text);
}

bool GameInPlay::refusedForLength(int entries) {
    if (doc_.hasRoomFor(entries)) return false;
    showMessage(kRuleMessageCaption, CClientDoc::recordTooLongMessage().c_str());
    return true;
}

void GameInPlay::positionChanged() {
    if (listener_) listener_->positionChanged();
}

// --- what the engine reports ------------------------------------------------------------------

void GameInPlay::engineMessage(EngineMessage message) {
    showMessage(engineMessageCaption(message), engineMessageText(message));
}

void GameInPlay::engineBusy(bool busy) {
    // The board is the human's again before anyone hears that the engine is done.
    engineThinking_ = busy;
    if (!busy) flags_.acceptClicks = 1;
    if (listener_) listener_->engineBusy(busy);
}

void GameInPlay::engineMoved() { positionChanged(); }

// --- the board --------------------------------------------------------------------------------

CommandOutcome GameInPlay::click(int column, int row) {
    if (!flags_.acceptClicks || !boardInputEnabled_ || engineThinking_)
        return CommandOutcome::Ignored;
    if (!doc_.isBoardPoint(column, row)) return CommandOutcome::Ignored;
    // The engine's reply needs its entry too.
    if (refusedForLength(playingMachine() ? 2 : 1)) return CommandOutcome::Done;

    // In machine mode the board is shut from the human's move until the engine's turn ends.
    if (playingMachine()) flags_.acceptClicks = 0;
    const ClickVerdict verdict = playHumanMove(doc_, flags_.conditionalChangeMode, column, row);
    if (verdict.outcome != ClickOutcome::Accepted) {
        flags_.acceptClicks = 1;
        showMessage(kRuleMessageCaption, verdict.message);
        return CommandOutcome::Done;
    }
    // The human's stone is shown before the engine starts thinking.
    positionChanged();
    if (playingMachine()) {
        // The turn's busy reports shut the game and give the board back (engineBusy below).
        engine_.playTurn({column, row});
        positionChanged();
    }
    return CommandOutcome::Done;
}

CommandOutcome GameInPlay::pixelClick(int x, int y) {
    const MovePoint p = pointFromPixel(doc_.boardSize, x, y);
    return click(p.column, p.row);
}

CommandOutcome GameInPlay::rightClick(int column, int row) {
    if (engineThinking_) return CommandOutcome::Ignored;
    doc_.rightClickRemoval(column, row, flags_.removalMode != 0);
    positionChanged();
    return CommandOutcome::Done;
}

CommandOutcome GameInPlay::rightPixelClick(int x, int y) {
    const MovePoint p = pointFromPixel(doc_.boardSize, x, y);
    return rightClick(p.column, p.row);
}

// --- play commands ----------------------------------------------------------------------------

CommandOutcome GameInPlay::pass() {
    if (engineThinking_) return CommandOutcome::Ignored;
    if (refusedForLength(1)) return CommandOutcome::Done;
    doc_.onPass();
    positionChanged();
    return CommandOutcome::Done;
}

CommandOutcome GameInPlay::passToEight() {
    if (engineThinking_) return CommandOutcome::Ignored;
    const int ending = moveEnding(doc_.moveCount);
    if (ending != 8 && ending != 9 && refusedForLength(8 - ending)) return CommandOutcome::Done;
    doc_.onPassToEight();
    positionChanged();
    return CommandOutcome::Done;
}

CommandOutcome GameInPlay::conditionalChange() {
    if (engineThinking_) return CommandOutcome::Ignored;
    if (const char* message = armConditionalChange(doc_, flags_.conditionalChangeMode))
        showMessage(kRuleMessageCaption, message);
    return CommandOutcome::Done;
}

CommandOutcome GameInPlay::armRemoval() {
    if (engineThinking_) return CommandOutcome::Ignored;
    flags_.removalMode = 1;
    return CommandOutcome::Done;
}

CommandOutcome GameInPlay::switchPlayMode() {
    if (engineThinking_) return CommandOutcome::Ignored;
    ++modeToggleCount_;
    flags_.playMode = modeToggleCount_ % 2 == 1 ? kPlayHumanVsMachine : kPlayHumanVsHuman;
    boardInputEnabled_ = 1;
    flags_.acceptClicks = 1;
    engineStartFailed_ = false;
    if (playingMachine()) {
        // The mode stays machine even when the engine cannot be started; the board then takes
        // no clicks until the next mode command.
        if (!engine_.start()) {
            boardInputEnabled_ = 0;
            engineStartFailed_ = true;
        }
    } else {
        engine_.stop();
    }
    positionChanged();
    return CommandOutcome::Done;
}

CommandOutcome GameInPlay::setBoardSize(int size) {
    if (engineThinking_) return CommandOutcome::Ignored;
    if (size != 9 && size != 13 && size != 19) return CommandOutcome::Ignored;
    doc_.boardSize = size;
    doc_.newGame();
    // Kept on purpose: the game is cleared a second time, as the size command always did.
    doc_.clearGame();
    positionChanged();
    return CommandOutcome::Done;
}

// --- the record -------------------------------------------------------------------------------

bool GameInPlay::canGoBack() const { return !engineThinking_ && doc_.canGoBack(); }

bool GameInPlay::canGoForward() const { return !engineThinking_ && doc_.canGoForward(); }

CommandOutcome GameInPlay::navigate(Navigation step) {
    const bool back =
        step == Navigation::BackOne || step == Navigation::BackTen || step == Navigation::ToStart;
    if (back ? !canGoBack() : !canGoForward()) return CommandOutcome::Ignored;
    // Memory running out leaves the position as it was, with its message.
    FileResult result;
    switch (step) {
    case Navigation::BackOne: result = doc_.stepBack(); break;
    case Navigation::ForwardOne: result = doc_.stepForward(); break;
    case Navigation::ToStart: result = doc_.goToStart(); break;
    case Navigation::ToEnd: result = doc_.goToEnd(); break;
    case Navigation::BackTen:
    case Navigation::ForwardTen:
        // Ten one-move steps, each shown on the way.
        for (int i = 0; i < kStepsOfTen && result.ok; ++i) {
            result = step == Navigation::BackTen ? doc_.stepBack() : doc_.stepForward();
            positionChanged();
        }
        if (!result.ok) showMessage(kRuleMessageCaption, result.message.c_str());
        return CommandOutcome::Done;
    }
    positionChanged();
    if (!result.ok) showMessage(kRuleMessageCaption, result.message.c_str());
    return CommandOutcome::Done;
}

// --- files ------------------------------------------------------------------------------------

CommandOutcome GameInPlay::newGame() {
    if (engineThinking_) return CommandOutcome::Ignored;
    doc_.newGame();
    positionChanged();
    return CommandOutcome::Done;
}

FileResult GameInPlay::openRecord(const std::string& path) {
    if (engineThinking_) return refusedDuringTurn();
    FileResult result = doc_.openRecord(path);
    // Also a failed load may have replaced the game (by a new one).
    positionChanged();
    return result;
}

FileResult GameInPlay::saveRecord(const std::string& path) {
    if (engineThinking_) return refusedDuringTurn();
    return doc_.saveRecord(path);
}

FileResult GameInPlay::importSgf(const std::string& path) {
    if (engineThinking_) return refusedDuringTurn();
    FileResult result = doc_.importSgf(path);
    positionChanged();
    return result;
}

FileResult GameInPlay::exportSgf(const std::string& path) {
    if (engineThinking_) return refusedDuringTurn();
    return doc_.exportSgf(path);
}

} // namespace quelda
