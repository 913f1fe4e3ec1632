#pragma once
// The document: one game (GameModel) with its record file, title and path, the file commands'
// data side and record navigation. Dialogs and message boxes are the caller's (window or CLI).

#include <string>
#include <utility>

#include "record/file_result.h"
#include "record/progress.h"
#include "record/record_file.h"
#include "record/replay_memo.h"
#include "rules/game_model.h"

namespace quelda {

class CClientDoc : public GameModel {
public:
    explicit CClientDoc(int boardSize = 9);

    std::string title = "Quelda";
    std::string pathName;   // empty for a game never opened or saved

    // clearGame, path cleared, recordModified cleared, title "Quelda".
    void newGame();

    // Open steps 3 to 5: opening the path already open does nothing; on success the record is
    // loaded at the empty board, path and title set and recordModified cleared. A file that
    // cannot be opened leaves the game as it was; one that is not a record ends in a new game.
    // An incomplete record still opens (ok) with the message of how many moves were read.
    // The same as isOpen, then readRecordFile and installRecord.
    FileResult openRecord(const std::string& path);

    // Whether `path` names the file already open (then opening it does nothing).
    bool isOpen(const std::string& path) const;
    // What reading a record file gives before anything of the document changes.
    struct RecordRead {
        FileResult result;   // a failure to read, or ok with the incomplete record's message
        RecordStatus status = RecordStatus::Complete;
        MoveList moves;
    };
    // The half of opening that needs nothing of a document, so that it may run on another
    // thread: the file read and decoded. `progress` hears bytes read of large files. With
    // `roomToPlay` the record gets the room its first move would otherwise copy it all for.
    static RecordRead readRecordFile(const std::string& path, const ProgressObserver& progress = {},
                                     bool roomToPlay = false);
    // The other half: what was read becomes the game, or its failure is returned with the game
    // as openRecord leaves it.
    FileResult installRecord(const std::string& path, RecordRead read);
    // Writes the whole record atomically; on success clears recordModified, sets path and title.
    FileResult saveRecord(const std::string& path);
    // Appends the file's moves after the last entry; sets recordModified even when none was found.
    // Moves that would take the record beyond kMaxRecordEntries are refused with
    // recordTooLongMessage(), and nothing changes. Moves beyond the board go onto the smallest
    // board that holds them when the record is empty (as opening a record does) and are refused
    // with msg::kSgfBeyondBoard otherwise; moves that fit no board are taken as they are into an
    // empty record.
    FileResult importSgf(const std::string& path);
    // importSgf in two halves, as opening: what the file gives for a record of `entries` moves
    // on the board of `boardSize` lines, read without the document (so on any thread)...
    struct SgfRead {
        FileResult result;   // a failure to read or a refusal; nothing changes then
        int boardSize = 0;   // the board the moves go onto
        MoveList moves;
    };
    static SgfRead readSgfFile(const std::string& path, int boardSize, size_t entries,
                               const ProgressObserver& progress = {}, bool roomToPlay = false);
    // ...and the moves appended, onto the board they were read for. `read` must have been made
    // for this document's board and record as they are now.
    FileResult installSgf(SgfRead read);
    FileResult exportSgf(const std::string& path) const;

    // The text of a command refused because the record would grow beyond kMaxRecordEntries.
    static std::string recordTooLongMessage();
    // Whether `entries` more entries placed at the position shown (which drops the entries after
    // it) keep the record within kMaxRecordEntries; the front end refuses the pass or move
    // otherwise, with recordTooLongMessage().
    bool hasRoomFor(int64_t entries) const;

    // Command state.
    bool canSave() const { return recordModified(); }
    bool canGoBack() const { return moveCount() != 0; }
    bool canGoForward() const { return moveCount() < static_cast<int>(moveList().size()); }

    // Navigation through the record by replay; the record itself never changes.
    // Every command of the document returns the out-of-memory text (msg::kOutOfMemory, ok false)
    // when memory runs out on the way; the game is then as it was before the command.
    FileResult stepBack();
    FileResult stepForward();
    FileResult goToStart();
    FileResult goToEnd();
    // goToEnd in parts, for a window that keeps handling events: each call does about `budget`
    // entries of replay and returns how far the walk has come. Between calls the document shows
    // a whole position, the one it showed until the last call shows the end; calling it until
    // `finished` equals goToEnd, and the first move at the end is then tested without a replay.
    // When memory runs out, `finished` is set, `message` holds the out-of-memory text and the
    // game is as it was before the call.
    struct WalkStep : quelda::WalkStep {
        std::string message;
    };
    WalkStep walkToEnd(int64_t budget);

    // Makes reaching the end cheap ahead of time, at most `budget` entries of replay now; the
    // position shown stays as it is. True once there is nothing more to do (also when memory
    // ran out: the memos then start again when asked).
    bool warmReplay(int64_t budget);

    // Told how far opening a large file (bytes) or a long replay (entries: reaching the end,
    // a step that replays much of the record) has come, so that a window can show it is busy.
    // Called every few thousand entries from inside the command, which is not finished: the
    // observer may repaint a busy indicator but must not touch the document. Empty for none.
    void setProgressObserver(ProgressObserver observer) { progress_ = std::move(observer); }

    // Storage of the memoised replay positions (for the benchmark's figures).
    size_t replayMemoryBytes() const { return replayMemo_.memoryBytes(); }

private:
    // Runs a command; memory running out gives its message and the position as it was.
    template <class Command>
    FileResult guarded(Command&& command);
    void makeRoomToPlay();

    // Positions replayed from this document's record, so that a step does not replay it all.
    ReplayMemo replayMemo_;
    ProgressObserver progress_;
};

} // namespace quelda
