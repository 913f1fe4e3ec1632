#pragma once
// The game in play: the document, the play flags, whether the board takes clicks and the machine
// opponent, with the meaning of every game command. The window and the headless CLI are thin
// front ends over it: one maps the mouse and paints, the other parses lines and replies.
//
// The slow parts (the opponent's start, its turn and its stop, the walk to the end of a long
// record, the reading of a large record or SGF file) run in phases driven by the event loop. One
// gate, the phase, says what may run now: while it is not idle every command that would change
// the game, its record, the play mode or the opponent is refused (Ignored) and never runs later.

#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "play/opponent.h"
#include "play/play_flags.h"
#include "play/play_listener.h"
#include "play/record_reader.h"
#include "play/time_slice.h"
#include "record/client_doc.h"
#include "record/file_result.h"

namespace quelda {

enum class CommandOutcome { Done, Ignored };

enum class Navigation { BackOne, ForwardOne, BackTen, ForwardTen, ToStart, ToEnd };

class GameInPlay : private OpponentListener {
public:
    // `opponent` plays in machine mode until another is chosen; nullptr for none (machine mode
    // then cannot start). Every opponent the game is given must outlive it.
    explicit GameInPlay(int boardSize = 9, Opponent* opponent = nullptr);
    ~GameInPlay() override;
    GameInPlay(const GameInPlay&) = delete;
    GameInPlay& operator=(const GameInPlay&) = delete;

    // Messages, repaints and the phase go here; nullptr for none.
    void setListener(PlayListener* listener) { listener_ = listener; }

    const CClientDoc& document() const { return doc_; }
    const PlayFlags& flags() const { return flags_; }
    GamePhase phase() const { return phase_; }
    // The one gate: game commands run only while this holds.
    bool idle() const { return phase_ == GamePhase::Idle; }
    // Whether the board takes left clicks at all: not in machine mode once the opponent could not
    // be started (until the next mode command), nor once the front end has gone in machine mode.
    bool boardInputEnabled() const { return !engineStartFailed_ && !(closed_ && playingMachine()); }
    // The click gate: idle (so not during the opponent's turn) and the input flag.
    bool takesClicks() const { return idle() && boardInputEnabled(); }
    bool playingMachine() const { return flags_.playMode == PlayMode::HumanVsMachine; }
    bool opponentRunning() const { return opponent_ && opponent_->running(); }
    // Machine mode was chosen but the opponent could not be started: the board takes no clicks
    // until the next mode command.
    bool engineStartFailed() const { return engineStartFailed_; }
    // Whether the opponent's program is there to be started at all.
    bool opponentInstalled() const { return opponent_ && opponent_->installed(); }
    // The opponent of the machine mode under way, or of the next one.
    const Opponent* opponent() const { return opponent_; }
    // What the busy pane says in the phase under way; nullptr while idle.
    const char* busyText() const;

    // --- the opponent and its time ------------------------------------------------------------
    // The opponent the next switch into machine mode starts; one already playing plays on until
    // the mode is switched off. Ignored while not idle.
    CommandOutcome chooseOpponent(Opponent* opponent);
    const Opponent* chosenOpponent() const { return chosen_; }
    // How long an opponent that can be told may think over one move. Ignored while not idle.
    CommandOutcome chooseThinkingTime(std::chrono::milliseconds time);
    std::chrono::milliseconds thinkingTime() const { return thinkingTime_; }

    // --- the board ------------------------------------------------------------------------
    // A left click on a point: the click's tests, the move, and in machine mode the start of the
    // opponent's turn. Ignored while clicks are not taken or off the board; a refusal shows its
    // message.
    CommandOutcome click(int column, int row);
    CommandOutcome pixelClick(int x, int y);
    // A right click removes the string there once the removal command was given; unlike the
    // left click it is not gated by the input flag.
    CommandOutcome rightClick(int column, int row);
    CommandOutcome rightPixelClick(int x, int y);

    // --- play commands --------------------------------------------------------------------
    CommandOutcome pass();
    CommandOutcome passToEight();
    CommandOutcome conditionalChange();
    CommandOutcome armRemoval();
    // The chosen opponent plays the side to move once, as a machine turn (judged by the referee,
    // a substitute for a refused point), in either play mode: in machine mode the opponent that
    // plays takes this turn; otherwise the chosen one starts for it and stops after it. The play
    // mode stays as it was. Ignored while clicks are not taken.
    CommandOutcome opponentMove();
    // Into machine mode it starts the opponent, out of it it stops the opponent. Board and record
    // stay.
    CommandOutcome switchPlayMode();
    // 9, 13 or 19: discards the game without asking.
    CommandOutcome setBoardSize(int size);

    // --- the record -----------------------------------------------------------------------
    bool canGoBack() const { return idle() && doc_.canGoBack(); }
    bool canGoForward() const { return idle() && doc_.canGoForward(); }
    // A disabled step does nothing. The ten-move steps show each position on the way; a long
    // walk to the end runs in slices as long work.
    CommandOutcome navigate(Navigation step);
    // Stops the long work under way: the walk ends at the whole position it has reached.
    void cancelLongWork();

    // --- the document's files (the front end asks its questions first) ----------------------
    bool canSave() const { return idle() && doc_.canSave(); }
    CommandOutcome newGame();
    // A record that does not fit the current board opens on the smallest of 9, 13 and 19 lines
    // that holds it (the listener hears of the switch); one that fits none stays on this board.
    FileResult openRecord(const std::string& path);
    // The same for a front end that must not wait: a record file larger than kInlineOpenBytes is
    // read and decoded on a worker thread as long work (the gate shut, its progress reported,
    // cancelLongWork leaving the game as it was), and installed from the event loop; a smaller
    // one (or the file already open, or one that cannot be looked at) opens before this returns.
    // `finished` hears what openRecord would have returned, once the record is in place; never
    // when the open is cancelled. Ignored while not idle.
    using OpenFinished = std::function<void(const FileResult&)>;
    CommandOutcome startOpeningRecord(const std::string& path, OpenFinished finished);
    // Reading and decoding this much takes a few milliseconds here: within a frame.
    static constexpr int64_t kInlineOpenBytes = int64_t{1} << 20;
    // Whether a worker still reads a file, also one whose open or import was cancelled.
    bool readingInBackground() const { return reader_.working(); }
    FileResult saveRecord(const std::string& path);
    // Moves beyond the board switch an empty game to the board that holds them (the listener
    // hears of it, as when a record opens) and are refused in a game with moves.
    FileResult importSgf(const std::string& path);
    // The same for a front end that must not wait, as startOpeningRecord: an SGF file larger
    // than kInlineOpenBytes is read and scanned on a worker as long work.
    CommandOutcome startImportingSgf(const std::string& path, OpenFinished finished);
    FileResult exportSgf(const std::string& path);

    // The front end is about to go: stops a running opponent the usual way (bounded); the game
    // is idle again once it is gone. Ignored when not idle or when nothing runs.
    CommandOutcome stopOpponent();
    // The front end is about to go: an opponent's turn that can be dropped at once (the built-in
    // opponent's search) is, its answer so far with it, and the game is idle as it was before the
    // turn. Ignored when no such turn is under way; another opponent's turn goes on.
    CommandOutcome dropOpponentTurn();
    // The front end stays after all: the turn dropped by dropOpponentTurn starts again.
    void resumeOpponentTurn();
    // The front end goes away now: a running opponent is ended at once and the board takes no
    // more clicks.
    void close();

    // A position set up from outside (a test's diagram): the game's planes, lists, counters and
    // record become those of `position`; the document's file and play state stay.
    CommandOutcome setUpPosition(const GameModel& position);

    // A random legal point for the opponent's move, every point of the board tried at most once;
    // nothing when no point is legal.
    std::optional<MovePoint> pickSubstitutePoint();
    // The substitute search draws from one generator, seeded once; tests fix the seed.
    void setRandomSeed(unsigned seed) { random_.seed(seed); }

    // A walk replays parts of this many entries (a millisecond or so on 19 x 19), as many as one
    // slice's time allows, and from this many entries on it is long work.
    static constexpr int kWalkPart = 64;
    static constexpr int kLongWalk = 20'000;
    // The clock that bounds the slices of long work; tests put in one of their own.
    void setSliceClock(SliceClock clock) { sliceClock_ = std::move(clock); }

private:
    // Which part of the game a command may change: what its guard keeps to put back.
    enum class Reach { Position, Record };
    // Every command and every answer of the opponent runs through here: memory running out on
    // the way shows the out-of-memory text (a file command returns it) and leaves the game, the
    // flags and the phase as they were; an opponent's turn caught that way ends.
    template <class Command>
    auto guarded(Reach reach, Command&& command);

    // The commands themselves, run by the public ones under the guard.
    CommandOutcome clickNow(int column, int row);
    CommandOutcome rightClickNow(int column, int row);
    CommandOutcome passNow();
    CommandOutcome passToEightNow();
    CommandOutcome conditionalChangeNow();
    CommandOutcome switchPlayModeNow();
    CommandOutcome opponentMoveNow();
    CommandOutcome setBoardSizeNow(int size);
    CommandOutcome navigateNow(Navigation step);
    FileResult openRecordNow(const std::string& path);
    // After the document opened a record (or failed to): the board fitted to it, its replay
    // warmed, the position shown.
    FileResult recordOpened(FileResult result);
    // An SGF file's moves going in through `import`: the board fitted, the replay warmed, the
    // position shown.
    FileResult sgfImported(const std::function<FileResult()>& import);
    // `read` on the worker as long work, then `install` of what it gives from the event loop.
    template <class Read>
    CommandOutcome readInBackground(std::function<Read(const ProgressObserver&)> read,
                                    std::function<FileResult(Read)> install, OpenFinished finished);
    void humanMoveHeardNow(const OpponentOutcome& outcome);
    void moveProposedNow(const Proposal& proposal);
    void proposalTakenBackNow(const OpponentOutcome& outcome);
    void substituteHeardNow(const OpponentOutcome& outcome);

    // OpponentListener: the opponent's answers drive the phases.
    void opponentStarted(const OpponentOutcome& outcome) override;
    void humanMoveHeard(const OpponentOutcome& outcome) override;
    void moveProposed(const Proposal& proposal) override;
    void proposalTakenBack(const OpponentOutcome& outcome) override;
    void substituteHeard(const OpponentOutcome& outcome) override;
    void opponentStopped() override;
    void opponentNoted(const char* text) override;

    void setPhase(GamePhase phase);
    // The chosen opponent becomes the one machine mode runs.
    void takeChosenOpponent();
    // After the human's move, or after the human's pass (nothing) for an opponent that answers it.
    void beginOpponentTurn(std::optional<MovePoint> human);
    void endOpponentTurn();
    // Outside machine mode an opponent runs for one move only: it stops once that move is over.
    void endOneMove();
    bool refusesProposal(const Proposal& proposal);
    void placeOpponentMove(MovePoint p, bool change);
    void opponentPasses(EngineMessage why);
    // Whether the record's last two entries on the board are passes.
    bool endsInTwoPasses() const;
    void countGame();

    void walkSlice();
    // After a record arrives: End and the first move there are made cheap in idle-time slices.
    void startWarming();
    void warmSlice();
    void showMessage(const char* caption, const char* text);
    void showEngineMessage(const std::optional<EngineMessage>& message);
    // Shows the message when `entries` more record entries would make the record too long.
    bool refusedForLength(int entries);
    void positionChanged();
    // A record that lies beyond the current board moves to the smallest board that holds it.
    void fitBoardToRecord();

    CClientDoc doc_;
    PlayFlags flags_;
    Opponent* opponent_ = nullptr;
    Opponent* chosen_ = nullptr;
    std::chrono::milliseconds thinkingTime_{1000};
    GamePhase phase_ = GamePhase::Idle;
    bool engineStartFailed_ = false;
    bool oneMoveOnly_ = false;   // the opponent runs for one move, outside machine mode
    bool closed_ = false;
    // A turn was dropped by dropOpponentTurn and is owed if the front end stays.
    bool turnDropped_ = false;
    PlayListener* listener_ = nullptr;
    QTimer walkTimer_;
    RecordReader reader_;
    QTimer warmTimer_;
    SliceClock sliceClock_ = steadySliceClock();
    std::mt19937 random_;
};

} // namespace quelda
