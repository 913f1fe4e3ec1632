#include "play/game_in_play.h"

#include <algorithm>
#include <new>
#include <optional>
#include <type_traits>
#include <vector>

#include <sys/stat.h>

#include "play/board_geometry.h"
#include "record/file_messages.h"
#include "record/record_board_size.h"
#include "rules/area_count.h"
#include "rules/move_flow.h"

namespace quelda {

namespace {

constexpr int kStepsOfTen = 10;

// Refused while the game is busy, so that a command given meanwhile never acts later.
FileResult refusedWhileBusy() { return {false, ""}; }

} // namespace

GameInPlay::GameInPlay(int boardSize, Opponent* opponent)
    : doc_(boardSize), opponent_(opponent), chosen_(opponent), random_(std::random_device{}()) {
    if (opponent_) {
        opponent_->setListener(this);
        opponent_->setThinkingTime(thinkingTime_);
    }
    // Named for whoever traces the event loop (the frame probe).
    walkTimer_.setObjectName(QStringLiteral("walkSlices"));
    warmTimer_.setObjectName(QStringLiteral("warmSlices"));
    walkTimer_.setInterval(0);
    QObject::connect(&walkTimer_, &QTimer::timeout, &walkTimer_, [this] { walkSlice(); });
    warmTimer_.setInterval(0);
    QObject::connect(&warmTimer_, &QTimer::timeout, &warmTimer_, [this] { warmSlice(); });
}

GameInPlay::~GameInPlay() {
    close();
    if (opponent_) opponent_->setListener(nullptr);
}

void GameInPlay::close() {
    if (closed_) return;
    closed_ = true;
    walkTimer_.stop();
    reader_.drop();
    warmTimer_.stop();
    if (opponent_) opponent_->abandon();
}

void GameInPlay::setPhase(GamePhase phase) {
    if (phase_ == phase) return;
    phase_ = phase;
    if (listener_) listener_->phaseChanged(phase);
}

const char* GameInPlay::busyText() const {
    if (!opponent_) return quelda::busyText(phase_, {nullptr, nullptr, nullptr});
    return quelda::busyText(phase_, opponent_->busyTexts());
}

CommandOutcome GameInPlay::chooseOpponent(Opponent* opponent) {
    if (!idle() || !opponent) return CommandOutcome::Ignored;
    chosen_ = opponent;
    chosen_->setThinkingTime(thinkingTime_);
    // Out of machine mode nothing runs: the choice is the opponent from now on.
    if (!playingMachine() && !opponentRunning()) takeChosenOpponent();
    positionChanged();
    return CommandOutcome::Done;
}

void GameInPlay::takeChosenOpponent() {
    if (opponent_ == chosen_) return;
    if (opponent_) opponent_->setListener(nullptr);
    opponent_ = chosen_;
    opponent_->setListener(this);
}

CommandOutcome GameInPlay::chooseThinkingTime(std::chrono::milliseconds time) {
    if (!idle() || time <= std::chrono::milliseconds::zero()) return CommandOutcome::Ignored;
    thinkingTime_ = time;
    if (opponent_) opponent_->setThinkingTime(time);
    if (chosen_) chosen_->setThinkingTime(time);
    positionChanged();
    return CommandOutcome::Done;
}

void GameInPlay::showMessage(const char* caption, const char* text) {
    if (listener_) listener_->showMessage(caption, text);
}

void GameInPlay::showEngineMessage(const std::optional<EngineMessage>& message) {
    if (message) showMessage(engineMessageCaption(*message), engineMessageText(*message));
}

bool GameInPlay::refusedForLength(int entries) {
    if (doc_.hasRoomFor(entries)) return false;
    showMessage(kRuleMessageCaption, CClientDoc::recordTooLongMessage().c_str());
    return true;
}

void GameInPlay::positionChanged() {
    if (listener_) listener_->positionChanged();
}

// --- the guard --------------------------------------------------------------------------------

template <class Command>
auto GameInPlay::guarded(Reach reach, Command&& command) {
    using Result = std::invoke_result_t<Command>;
    const PlayFlags flags = flags_;
    const GamePhase phase = phase_;
    const bool startFailed = engineStartFailed_;
    std::optional<GameModel::Backup> backup;
    try {
        backup.emplace(doc_.backup(reach == Reach::Record));
        return command();
    } catch (const std::exception&) {
        if (backup) doc_.restore(*backup);
        flags_ = flags;
        engineStartFailed_ = startFailed;
        const auto turn = [](GamePhase p) { return p == GamePhase::EngineThinking || p == GamePhase::EngineSubstituting; };
        if (turn(phase)) {
            endOpponentTurn();
        } else {
            // A turn or a walk the command had begun is given up.
            if (opponent_ && turn(phase_)) opponent_->endTurn();
            walkTimer_.stop();
            setPhase(phase);
            positionChanged();
        }
        if constexpr (std::is_same_v<Result, FileResult>) {
            return FileResult{false, msg::kOutOfMemory};
        } else {
            showMessage(kRuleMessageCaption, msg::kOutOfMemory);
            if constexpr (std::is_same_v<Result, CommandOutcome>) return CommandOutcome::Done;
        }
    }
}

CommandOutcome GameInPlay::click(int column, int row) {
    return guarded(Reach::Record, [&] { return clickNow(column, row); });
}
CommandOutcome GameInPlay::rightClick(int column, int row) {
    return guarded(Reach::Position, [&] { return rightClickNow(column, row); });
}
CommandOutcome GameInPlay::pass() {
    return guarded(Reach::Record, [&] { return passNow(); });
}
CommandOutcome GameInPlay::passToEight() {
    return guarded(Reach::Record, [&] { return passToEightNow(); });
}
CommandOutcome GameInPlay::conditionalChange() {
    return guarded(Reach::Position, [&] { return conditionalChangeNow(); });
}
CommandOutcome GameInPlay::switchPlayMode() {
    return guarded(Reach::Position, [&] { return switchPlayModeNow(); });
}
CommandOutcome GameInPlay::opponentMove() {
    return guarded(Reach::Record, [&] { return opponentMoveNow(); });
}
// A new game and the size switch drop the record and allocate nothing: what could fail after
// them is the repaint, and the new game stands.
CommandOutcome GameInPlay::setBoardSize(int size) {
    return guarded(Reach::Position, [&] { return setBoardSizeNow(size); });
}
CommandOutcome GameInPlay::newGame() {
    return guarded(Reach::Position, [&] {
        if (!idle()) return CommandOutcome::Ignored;
        doc_.newGame();
        positionChanged();
        return CommandOutcome::Done;
    });
}
CommandOutcome GameInPlay::navigate(Navigation step) {
    return guarded(Reach::Position, [&] { return navigateNow(step); });
}
FileResult GameInPlay::openRecord(const std::string& path) {
    return guarded(Reach::Position, [&] { return openRecordNow(path); });
}
FileResult GameInPlay::saveRecord(const std::string& path) {
    return guarded(Reach::Position, [&] { return idle() ? doc_.saveRecord(path) : refusedWhileBusy(); });
}
FileResult GameInPlay::exportSgf(const std::string& path) {
    return guarded(Reach::Position, [&] { return idle() ? doc_.exportSgf(path) : refusedWhileBusy(); });
}
void GameInPlay::humanMoveHeard(const OpponentOutcome& outcome) {
    guarded(Reach::Record, [&] { humanMoveHeardNow(outcome); });
}
void GameInPlay::moveProposed(const Proposal& proposal) {
    guarded(Reach::Record, [&] { moveProposedNow(proposal); });
}
void GameInPlay::proposalTakenBack(const OpponentOutcome& outcome) {
    guarded(Reach::Record, [&] { proposalTakenBackNow(outcome); });
}
void GameInPlay::substituteHeard(const OpponentOutcome& outcome) {
    guarded(Reach::Record, [&] { substituteHeardNow(outcome); });
}

// --- the board --------------------------------------------------------------------------------

CommandOutcome GameInPlay::clickNow(int column, int row) {
    if (!takesClicks()) return CommandOutcome::Ignored;
    if (!doc_.isBoardPoint(column, row)) return CommandOutcome::Ignored;
    // The engine's reply needs its entry too.
    if (refusedForLength(playingMachine() ? 2 : 1)) return CommandOutcome::Done;

    const ClickVerdict verdict = playHumanMove(doc_, flags_.conditionalChangeMode, column, row);
    if (verdict.outcome != ClickOutcome::Accepted) {
        showMessage(kRuleMessageCaption, verdict.message);
        return CommandOutcome::Done;
    }
    flags_.conditionalChangeMode = false;
    // The human's stone is shown before the opponent is asked; the turn's phase shuts the board
    // until it ends.
    positionChanged();
    if (playingMachine()) beginOpponentTurn(MovePoint{column, row});
    return CommandOutcome::Done;
}

CommandOutcome GameInPlay::pixelClick(int x, int y) {
    const MovePoint p = pointFromPixel(doc_.boardSize(), x, y);
    return click(p.column, p.row);
}

CommandOutcome GameInPlay::rightClickNow(int column, int row) {
    if (!idle()) return CommandOutcome::Ignored;
    doc_.rightClickRemoval(column, row, flags_.removalMode);
    positionChanged();
    return CommandOutcome::Done;
}

CommandOutcome GameInPlay::rightPixelClick(int x, int y) {
    const MovePoint p = pointFromPixel(doc_.boardSize(), x, y);
    return rightClick(p.column, p.row);
}

// --- the opponent's turn ------------------------------------------------------------------------
// hear the human's move -> propose a move -> (refused) take it back, place a substitute, hear it.
// An opponent that answers passes is asked straight away after the human's pass.
// After the first broken request of a turn nothing more is asked in it: its message has been
// shown and the opponent is gone or out of step.

void GameInPlay::beginOpponentTurn(std::optional<MovePoint> human) {
    turnDropped_ = false;
    setPhase(GamePhase::EngineThinking);
    opponent_->beginTurn();
    if (human)
        opponent_->hearHumanMove(*human);
    else
        opponent_->proposeMove(doc_);
}

void GameInPlay::humanMoveHeardNow(const OpponentOutcome& outcome) {
    if (phase_ != GamePhase::EngineThinking) return;
    if (!outcome.ok) {
        showEngineMessage(outcome.message);
        endOpponentTurn();
        return;
    }
    opponent_->proposeMove(doc_);
}

void GameInPlay::moveProposedNow(const Proposal& proposal) {
    if (phase_ != GamePhase::EngineThinking) return;
    switch (proposal.kind) {
    case Proposal::Kind::Failed:
        showEngineMessage(proposal.message);
        endOpponentTurn();
        return;
    case Proposal::Kind::NoAnswer:
        opponentPasses(EngineMessage::ReplyEmpty);
        endOpponentTurn();
        return;
    case Proposal::Kind::Pass:
        opponentPasses(proposal.message.value_or(EngineMessage::EnginePasses));
        endOpponentTurn();
        return;
    case Proposal::Kind::Point:
        if (!refusesProposal(proposal)) {
            placeOpponentMove(proposal.point, proposal.change);
            endOpponentTurn();
            return;
        }
        break;
    case Proposal::Kind::Unreadable: break;
    }
    // Refused (or no readable point): the opponent takes its move back and the game plays a
    // random legal point for it.
    setPhase(GamePhase::EngineSubstituting);
    opponent_->takeBackProposal();
}

void GameInPlay::proposalTakenBackNow(const OpponentOutcome& outcome) {
    if (phase_ != GamePhase::EngineSubstituting) return;
    showEngineMessage(outcome.message);
    const std::optional<MovePoint> substitute = pickSubstitutePoint();
    if (!substitute) {
        opponentPasses(EngineMessage::EnginePasses);
        endOpponentTurn();
        return;
    }
    placeOpponentMove(*substitute, false);
    if (!outcome.ok) {
        endOpponentTurn();
        return;
    }
    opponent_->hearSubstitute(*substitute);
}

void GameInPlay::substituteHeardNow(const OpponentOutcome& outcome) {
    if (phase_ != GamePhase::EngineSubstituting) return;
    showEngineMessage(outcome.message);
    endOpponentTurn();
}

void GameInPlay::endOpponentTurn() {
    opponent_->endTurn();
    if (oneMoveOnly_) {
        endOneMove();
        return;
    }
    // The board is the human's again before anyone hears that the turn is over.
    setPhase(GamePhase::Idle);
    positionChanged();
}

bool GameInPlay::refusesProposal(const Proposal& proposal) {
    if (!proposal.change) return refusesEnginePoint(doc_, proposal.point);
    // The change as the human's click takes it: earned by the move before, at a mystic turn.
    const int number = doc_.moveCount() + 1;
    if (!isMysticTurn(number) || doc_.changePermitted() == 0) return true;
    return firstRefusal(doc_, true, proposal.point.column, proposal.point.row) != nullptr;
}

void GameInPlay::placeOpponentMove(MovePoint p, bool change) {
    doc_.placeMove(p.column, p.row, change);
    positionChanged();
    // As after a human move: a move ending in 8 or 9 decides the next side's conditional change.
    postMoveStep(doc_, p.column, p.row);
}

void GameInPlay::opponentPasses(EngineMessage why) {
    showMessage(engineMessageCaption(why), engineMessageText(why));
    doc_.onPass();
    positionChanged();
    if (opponent_->answersPasses() && endsInTwoPasses()) countGame();
}

bool GameInPlay::endsInTwoPasses() const {
    const int shown = doc_.moveCount();
    if (shown < 2) return false;
    const MoveList& record = doc_.moveList();
    return !doc_.isBoardPoint(record[static_cast<size_t>(shown - 1)]) &&
           !doc_.isBoardPoint(record[static_cast<size_t>(shown - 2)]);
}

void GameInPlay::countGame() {
    if (listener_) listener_->gameCounted(countArea(doc_.baseBoard(), doc_.boardSize()));
}

std::optional<MovePoint> GameInPlay::pickSubstitutePoint() {
    std::vector<MovePoint> points;
    const int n = doc_.boardSize();
    points.reserve(static_cast<size_t>(n * n));
    for (int column = 1; column <= n; ++column)
        for (int row = 1; row <= n; ++row) points.push_back({column, row});
    std::shuffle(points.begin(), points.end(), random_);

    for (const MovePoint p : points)
        if (!refusesSubstitutePoint(doc_, p)) return p;
    return std::nullopt;
}

// --- play commands ----------------------------------------------------------------------------

CommandOutcome GameInPlay::passNow() {
    if (!idle()) return CommandOutcome::Ignored;
    const bool answered = playingMachine() && opponentRunning() && opponent_->answersPasses();
    if (refusedForLength(answered ? 2 : 1)) return CommandOutcome::Done;
    doc_.onPass();
    positionChanged();
    if (!answered) return CommandOutcome::Done;
    if (endsInTwoPasses())
        countGame();
    else
        beginOpponentTurn(std::nullopt);
    return CommandOutcome::Done;
}

CommandOutcome GameInPlay::passToEightNow() {
    if (!idle()) return CommandOutcome::Ignored;
    // Passes up to the next move ending in 8 (none when the next move already ends in 8 or 9).
    if (!precedesMysticTurn(doc_.moveCount()) && refusedForLength(8 - moveEnding(doc_.moveCount())))
        return CommandOutcome::Done;
    doc_.onPassToEight();
    positionChanged();
    return CommandOutcome::Done;
}

CommandOutcome GameInPlay::conditionalChangeNow() {
    if (!idle()) return CommandOutcome::Ignored;
    const ChangeRequest request = requestConditionalChange(doc_);
    if (request.arms) flags_.conditionalChangeMode = true;
    if (request.message) showMessage(kRuleMessageCaption, request.message);
    return CommandOutcome::Done;
}

CommandOutcome GameInPlay::armRemoval() {
    if (!idle()) return CommandOutcome::Ignored;
    flags_.removalMode = true;
    return CommandOutcome::Done;
}

CommandOutcome GameInPlay::opponentMoveNow() {
    if (!takesClicks()) return CommandOutcome::Ignored;
    if (refusedForLength(1)) return CommandOutcome::Done;
    // A change armed for this move was the human's; the opponent chooses its own.
    flags_.conditionalChangeMode = false;
    if (playingMachine()) {
        if (!opponentRunning()) return CommandOutcome::Ignored;
        beginOpponentTurn(std::nullopt);
        return CommandOutcome::Done;
    }
    if (chosen_) takeChosenOpponent();
    if (!opponent_) {
        showEngineMessage(EngineMessage::LoadFailed);
        return CommandOutcome::Done;
    }
    oneMoveOnly_ = true;
    setPhase(GamePhase::EngineStarting);
    opponent_->start(doc_.boardSize());
    positionChanged();
    return CommandOutcome::Done;
}

void GameInPlay::endOneMove() {
    // The board is the human's again once the opponent has gone.
    setPhase(GamePhase::EngineStopping);
    positionChanged();
    opponent_->stop();
}

CommandOutcome GameInPlay::switchPlayModeNow() {
    if (!idle()) return CommandOutcome::Ignored;
    flags_.playMode = playingMachine() ? PlayMode::HumanVsHuman : PlayMode::HumanVsMachine;
    engineStartFailed_ = false;
    if (playingMachine()) {
        if (chosen_) takeChosenOpponent();
        if (opponent_) {
            setPhase(GamePhase::EngineStarting);
            opponent_->start(doc_.boardSize());
        } else {
            opponentStarted({false, EngineMessage::LoadFailed});
        }
    } else if (opponent_) {
        setPhase(GamePhase::EngineStopping);
        opponent_->stop();
    }
    positionChanged();
    return CommandOutcome::Done;
}

void GameInPlay::opponentStarted(const OpponentOutcome& outcome) {
    if (phase_ != GamePhase::EngineStarting && opponent_) return;
    showEngineMessage(outcome.message);
    if (oneMoveOnly_) {
        if (outcome.ok)
            beginOpponentTurn(std::nullopt);
        else
            endOneMove();
        return;
    }
    // The mode stays machine even when the opponent cannot be started; the board then takes no
    // clicks until the next mode command.
    if (!outcome.ok) engineStartFailed_ = true;
    setPhase(GamePhase::Idle);
    positionChanged();
}

CommandOutcome GameInPlay::dropOpponentTurn() {
    if (phase_ != GamePhase::EngineThinking || !opponent_->dropTurn()) return CommandOutcome::Ignored;
    opponent_->endTurn();
    // An opponent asked for one move only goes as it would after its move, and owes nothing.
    if (oneMoveOnly_) {
        endOneMove();
        return CommandOutcome::Done;
    }
    turnDropped_ = true;
    // Nothing of the turn has reached the board yet: the human's move is the last one shown.
    setPhase(GamePhase::Idle);
    return CommandOutcome::Done;
}

void GameInPlay::resumeOpponentTurn() {
    if (!turnDropped_) return;
    turnDropped_ = false;
    if (!idle() || closed_ || !playingMachine() || !opponentRunning()) return;
    setPhase(GamePhase::EngineThinking);
    opponent_->beginTurn();
    // The human's move was heard before the turn was dropped.
    opponent_->proposeMove(doc_);
}

CommandOutcome GameInPlay::stopOpponent() {
    turnDropped_ = false;
    if (!idle() || !opponentRunning()) return CommandOutcome::Ignored;
    setPhase(GamePhase::EngineStopping);
    opponent_->stop();
    return CommandOutcome::Done;
}

void GameInPlay::opponentNoted(const char* text) {
    if (listener_) listener_->opponentNoted(text);
}

void GameInPlay::opponentStopped() {
    if (phase_ != GamePhase::EngineStopping) return;
    oneMoveOnly_ = false;
    setPhase(GamePhase::Idle);
    positionChanged();
}

CommandOutcome GameInPlay::setBoardSizeNow(int size) {
    if (!idle()) return CommandOutcome::Ignored;
    if (size != 9 && size != 13 && size != 19) return CommandOutcome::Ignored;
    doc_.setBoardSize(size);
    doc_.newGame();
    // Kept on purpose: the game is cleared a second time.
    doc_.clearGame();
    positionChanged();
    return CommandOutcome::Done;
}

CommandOutcome GameInPlay::setUpPosition(const GameModel& position) {
    if (!idle()) return CommandOutcome::Ignored;
    static_cast<GameModel&>(doc_) = position;
    positionChanged();
    return CommandOutcome::Done;
}

// --- the record -------------------------------------------------------------------------------

CommandOutcome GameInPlay::navigateNow(Navigation step) {
    const bool back =
        step == Navigation::BackOne || step == Navigation::BackTen || step == Navigation::ToStart;
    if (back ? !canGoBack() : !canGoForward()) return CommandOutcome::Ignored;
    // Memory running out leaves the position as it was, with its message.
    FileResult result;
    switch (step) {
    case Navigation::BackOne: result = doc_.stepBack(); break;
    case Navigation::ForwardOne: result = doc_.stepForward(); break;
    case Navigation::ToStart: result = doc_.goToStart(); break;
    case Navigation::ToEnd:
        if (static_cast<int64_t>(doc_.moveList().size()) - doc_.moveCount() >= kLongWalk) {
            // Long work: in slices from the event loop, the gate shut meanwhile.
            setPhase(GamePhase::LongWork);
            walkTimer_.start();
            return CommandOutcome::Done;
        }
        result = doc_.goToEnd();
        break;
    case Navigation::BackTen:
    case Navigation::ForwardTen:
        // Ten one-move steps, each shown on the way. A step that runs out of memory (the only
        // way one fails) gives up the whole command: the guard puts back the position before
        // the first.
        for (int i = 0; i < kStepsOfTen; ++i) {
            result = step == Navigation::BackTen ? doc_.stepBack() : doc_.stepForward();
            if (!result.ok) throw std::bad_alloc();
            positionChanged();
        }
        return CommandOutcome::Done;
    }
    positionChanged();
    if (!result.ok) showMessage(kRuleMessageCaption, result.message.c_str());
    return CommandOutcome::Done;
}

void GameInPlay::walkSlice() {
    if (phase_ != GamePhase::LongWork) {
        walkTimer_.stop();
        return;
    }
    CClientDoc::WalkStep step;
    runTimeSlice(sliceClock_, kSliceBudget, [&] {
        step = doc_.walkToEnd(kWalkPart);
        return step.finished;
    });
    if (listener_) listener_->longWorkProgress(step.done, step.total);
    if (!step.finished) return;
    walkTimer_.stop();
    setPhase(GamePhase::Idle);
    positionChanged();
    if (!step.message.empty()) showMessage(kRuleMessageCaption, step.message.c_str());
}

void GameInPlay::startWarming() {
    // A longer record's End is long work, which replays in slices of its own.
    if (static_cast<int64_t>(doc_.moveList().size()) < kLongWalk) warmTimer_.start();
}

void GameInPlay::warmSlice() {
    // Only while nothing else runs; work that starts meanwhile warms what it needs itself.
    if (!idle() || runTimeSlice(sliceClock_, kSliceBudget, [&] { return doc_.warmReplay(kWalkPart); }))
        warmTimer_.stop();
}

void GameInPlay::cancelLongWork() {
    if (phase_ != GamePhase::LongWork) return;
    // Between slices the document shows a whole position: the walk stops there.
    walkTimer_.stop();
    // A record still being read is not opened: the game stays the one shown.
    reader_.drop();
    setPhase(GamePhase::Idle);
    positionChanged();
}

// --- files ------------------------------------------------------------------------------------

FileResult GameInPlay::openRecordNow(const std::string& path) {
    if (!idle()) return refusedWhileBusy();
    return recordOpened(doc_.openRecord(path));
}

FileResult GameInPlay::recordOpened(FileResult result) {
    if (result.ok) {
        fitBoardToRecord();
        startWarming();
    }
    // Also a failed load may have replaced the game (by a new one).
    positionChanged();
    return result;
}

namespace {

// Whether `path` names a regular file larger than `bytes`: one that is read on a worker. The
// read looks at the file again, as a whole.
bool largerThan(const std::string& path, int64_t bytes) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > bytes;
}

} // namespace

CommandOutcome GameInPlay::startOpeningRecord(const std::string& path, OpenFinished finished) {
    if (!idle()) return CommandOutcome::Ignored;
    if (!largerThan(path, kInlineOpenBytes) || doc_.isOpen(path)) {
        const FileResult result = openRecord(path);
        if (finished) finished(result);
        return CommandOutcome::Done;
    }
    return readInBackground<CClientDoc::RecordRead>(
        [path](const ProgressObserver& progress) { return CClientDoc::readRecordFile(path, progress, true); },
        [this, path](CClientDoc::RecordRead read) {
            return guarded(Reach::Position, [&] { return recordOpened(doc_.installRecord(path, std::move(read))); });
        },
        std::move(finished));
}

CommandOutcome GameInPlay::startImportingSgf(const std::string& path, OpenFinished finished) {
    if (!idle()) return CommandOutcome::Ignored;
    if (!largerThan(path, kInlineOpenBytes)) {
        const FileResult result = importSgf(path);
        if (finished) finished(result);
        return CommandOutcome::Done;
    }
    // The board and the record stay as they are while the file is read: the gate is shut.
    const int boardSize = doc_.boardSize();
    const size_t entries = doc_.moveList().size();
    return readInBackground<CClientDoc::SgfRead>(
        [path, boardSize, entries](const ProgressObserver& progress) {
            return CClientDoc::readSgfFile(path, boardSize, entries, progress, true);
        },
        [this](CClientDoc::SgfRead read) {
            return guarded(Reach::Record, [&] { return sgfImported([&] { return doc_.installSgf(std::move(read)); }); });
        },
        std::move(finished));
}

template <class Read>
CommandOutcome GameInPlay::readInBackground(std::function<Read(const ProgressObserver&)> read,
                                            std::function<FileResult(Read)> install, OpenFinished finished) {
    return guarded(Reach::Position, [&] {
        setPhase(GamePhase::LongWork);
        reader_.start<Read>(
            std::move(read),
            [this](int64_t done, int64_t total) {
                if (listener_) listener_->longWorkProgress(done, total);
            },
            [this, install = std::move(install), finished = std::move(finished)](Read read) {
                // The game takes commands again as the file's moves go in, as after the walk.
                setPhase(GamePhase::Idle);
                const FileResult result = install(std::move(read));
                if (finished) finished(result);
            });
        return CommandOutcome::Done;
    });
}

void GameInPlay::fitBoardToRecord() {
    const int size = boardSizeForRecord(doc_.moveList(), doc_.boardSize());
    if (size == doc_.boardSize()) return;
    // The size command's switch, keeping the record that was just read: the game it would
    // discard is the one being opened.
    doc_.switchBoardKeepingRecord(size);
    if (listener_) listener_->boardSizeFitted(size);
}

FileResult GameInPlay::importSgf(const std::string& path) {
    return guarded(Reach::Record, [&] {
        if (!idle()) return refusedWhileBusy();
        return sgfImported([&] { return doc_.importSgf(path); });
    });
}

FileResult GameInPlay::sgfImported(const std::function<FileResult()>& import) {
    const size_t entriesBefore = doc_.moveList().size();
    const int sizeBefore = doc_.boardSize();
    FileResult result = import();
    // Moves of a larger board imported into an empty game took the board along.
    if (doc_.boardSize() != sizeBefore && listener_) listener_->boardSizeFitted(doc_.boardSize());
    if (result.ok) startWarming();
    if (result.ok && listener_)
        listener_->movesImported(static_cast<int>(doc_.moveList().size() - entriesBefore));
    positionChanged();
    return result;
}

} // namespace quelda
