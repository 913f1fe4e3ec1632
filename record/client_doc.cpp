#include "record/client_doc.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <filesystem>
#include <span>

#include "record/file_io.h"
#include "record/file_messages.h"
#include "record/navigation.h"
#include "record/record_board_size.h"
#include "record/record_file.h"
#include "record/sgf.h"

namespace fs = std::filesystem;

namespace quelda {

namespace {

constexpr const char* kUntitled = "Quelda";

bool samePath(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec1, ec2;
    const fs::path pa = fs::weakly_canonical(fs::absolute(a, ec1), ec1);
    const fs::path pb = fs::weakly_canonical(fs::absolute(b, ec2), ec2);
    if (ec1 || ec2) return a == b;
    return pa == pb;
}

FileResult outOfMemory() { return {false, msg::kOutOfMemory}; }

// The storage a record of `entries` gets so that playing on at its end does not copy it.
size_t withRoomToPlay(size_t entries) { return entries + entries / 4 + 16; }

std::string fileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

std::span<const uint8_t> asBytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Whatever is written can be opened again: the record file of the longest record fits the read
// bound by its definition, and its SGF export, at 6.2 bytes an entry, too.
static_assert(kRecordLongCountBytes + kMaxRecordEntries * kRecordEntryBytes <= kMaxReadBytes);
static_assert(exportedSgfBytesAtMost(kMaxRecordEntries) <= kMaxReadBytes);

} // namespace

std::string CClientDoc::recordTooLongMessage() {
    return msg::fillIn(msg::kRecordTooLong, "%d", std::to_string(kMaxRecordEntries));
}

bool CClientDoc::hasRoomFor(int64_t entries) const {
    return entries <= kMaxRecordEntries - std::max<int64_t>(moveCount(), 0);
}

CClientDoc::CClientDoc(int size) : GameModel(size) { newGame(); }

void CClientDoc::newGame() {
    clearGame();
    pathName.clear();
    setRecordModified(false);
    title = kUntitled;
}

FileResult CClientDoc::openRecord(const std::string& path) {
    if (isOpen(path)) return {};
    return installRecord(path, readRecordFile(path, progress_));
}

bool CClientDoc::isOpen(const std::string& path) const { return samePath(path, pathName); }

CClientDoc::RecordRead CClientDoc::readRecordFile(const std::string& path, const ProgressObserver& progress,
                                                  bool roomToPlay) try {
    RecordRead read;
    FileRead file = readWholeFile(path, msg::kOpenFailed, progress);
    if (!file.result.ok) {
        read.result = std::move(file.result);
        return read;
    }
    DecodedRecord decoded = decodeRecord(asBytes(file.bytes));
    std::string().swap(file.bytes);
    if (decoded.status == RecordStatus::Truncated)
        read.result.message = msg::fillIn(msg::kRecordIncomplete, "%d", std::to_string(decoded.moves.size()));
    if (roomToPlay) decoded.moves.reserve(withRoomToPlay(decoded.moves.size()));
    read.status = decoded.status;
    read.moves = std::move(decoded.moves);
    return read;
} catch (const std::exception&) {
    RecordRead failed;
    failed.result = outOfMemory();
    return failed;
}

FileResult CClientDoc::installRecord(const std::string& path, RecordRead read) try {
    if (!read.result.ok) return read.result;
    // Everything that needs memory comes before the game is cleared: running out of it leaves
    // the game as it was.
    std::string newPath = path, newTitle = fileNameOf(path);
    clearGame();
    if (read.status == RecordStatus::BadFormat) {
        newGame();
        return {false, msg::kUnexpectedFormat};
    }
    replaceRecord(std::move(read.moves));
    setRecordModified(false);
    pathName.swap(newPath);
    title.swap(newTitle);
    return read.result;
} catch (const std::exception&) {
    return outOfMemory();
}

FileResult CClientDoc::saveRecord(const std::string& path) try {
    const Bytes bytes = encodeRecord(moveList());
    FileResult result = writeWholeFile(path, std::string(bytes.begin(), bytes.end()),
                                       msg::kSaveFailed);
    if (!result.ok) return result;
    setRecordModified(false);
    pathName = path;
    title = fileNameOf(path);
    return result;
} catch (const std::exception&) {
    return outOfMemory();
}

FileResult CClientDoc::importSgf(const std::string& path) {
    return installSgf(readSgfFile(path, boardSize(), moveList().size(), progress_));
}

CClientDoc::SgfRead CClientDoc::readSgfFile(const std::string& path, int boardSize, size_t entries,
                                            const ProgressObserver& progress, bool roomToPlay) try {
    SgfRead sgf;
    sgf.boardSize = boardSize;
    FileRead read = readWholeFile(path, msg::kOpenFailed, progress);
    if (!read.result.ok) {
        sgf.result = std::move(read.result);
        return sgf;
    }
    const int64_t room = kMaxRecordEntries - static_cast<int64_t>(entries);
    if (quelda::importSgf(read.bytes, boardSize, sgf.moves, room) < 0) {
        sgf.result = {false, recordTooLongMessage()};
        return sgf;
    }
    if (!recordFitsBoard(sgf.moves, boardSize)) {
        // Appended to moves of this board they would scramble the game.
        if (entries > 0) {
            sgf.result = {false, msg::fillIn(msg::kSgfBeyondBoard, "%d", std::to_string(boardSize))};
            return sgf;
        }
        // A pass node is the pass point of the board it is scanned for, so each board scans anew.
        for (const int size : kBoardSizes) {
            MoveList onSize;
            quelda::importSgf(read.bytes, size, onSize, room);
            if (!recordFitsBoard(onSize, size)) continue;
            sgf.boardSize = size;
            sgf.moves = std::move(onSize);
            break;
        }
    }
    if (roomToPlay && entries == 0) sgf.moves.reserve(withRoomToPlay(sgf.moves.size()));
    return sgf;
} catch (const std::exception&) {
    SgfRead failed;
    failed.result = outOfMemory();
    return failed;
}

FileResult CClientDoc::installSgf(SgfRead read) try {
    if (!read.result.ok) return read.result;
    if (read.boardSize != boardSize()) switchBoardKeepingRecord(read.boardSize);
    if (moveList().empty()) replaceRecord(std::move(read.moves));
    else appendToRecord(read.moves);
    setRecordModified(true);
    return {};
} catch (const std::exception&) {
    return outOfMemory();
}

FileResult CClientDoc::exportSgf(const std::string& path) const try {
    return writeWholeFile(path, quelda::exportSgf(moveList(), boardSize()), msg::kSaveFailed);
} catch (const std::exception&) {
    return outOfMemory();
}

template <class Command>
FileResult CClientDoc::guarded(Command&& command) {
    try {
        ShownState backup = shownState();
        try {
            command();
        } catch (const std::exception&) {
            // The memos may be caught half-way through a replay: they start again when asked.
            restoreShownState(backup);
            replayMemo_.clear();
            clearKoReplay();
            return outOfMemory();
        }
    } catch (const std::exception&) {
        return outOfMemory();   // not even the backup could be made: nothing has changed
    }
    return {};
}

// The one-move steps rebuild the position by a replay from the empty board; the memo gives the
// same position, counters and permission without replaying the record again.
FileResult CClientDoc::stepBack() {
    if (moveCount() <= 0) return {};
    return guarded([&] { replayMemo_.replayFromStart(*this, moveCount() - 1, ReplayKind::OneMoveStep, progress_); });
}

FileResult CClientDoc::stepForward() {
    if (moveCount() >= static_cast<int>(moveList().size())) return {};
    return guarded([&] { replayMemo_.replayFromStart(*this, moveCount() + 1, ReplayKind::OneMoveStep, progress_); });
}

FileResult CClientDoc::goToStart() {
    quelda::goToStart(*this);
    return {};
}

// A record read at once from a file has no room to grow (one read on a worker has it): the first
// move would copy all of it. The room is made on the way to the end, where the time goes
// unnoticed.
void CClientDoc::makeRoomToPlay() {
    if (moveList().capacity() == moveList().size()) reserveRecord(withRoomToPlay(moveList().size()));
}

bool CClientDoc::warmReplay(int64_t budget) {
    const int part = static_cast<int>(std::clamp<int64_t>(budget, 1, INT_MAX));
    try {
        const bool memoWarm = replayMemo_.warm(*this, part);
        return advanceKoReplay(part) >= static_cast<int>(moveList().size()) && memoWarm;
    } catch (const std::exception&) {
        replayMemo_.clear();
        clearKoReplay();
        return true;
    }
}

FileResult CClientDoc::goToEnd() {
    return guarded([&] {
        replayMemo_.goToEnd(*this, progress_);
        advanceKoReplay(INT_MAX);
        makeRoomToPlay();
    });
}

CClientDoc::WalkStep CClientDoc::walkToEnd(int64_t budget) {
    WalkStep step;
    const FileResult result = guarded([&] {
        static_cast<quelda::WalkStep&>(step) = replayMemo_.walkToEnd(*this, budget);
        // The ko test's replay is some five times cheaper: it goes ahead with each part.
        const int ko = advanceKoReplay(static_cast<int>(std::clamp<int64_t>(budget, 1, INT_MAX)));
        step.done = std::min<int64_t>(step.done, ko);
        step.finished = step.finished && ko >= static_cast<int>(moveList().size());
        if (step.finished) makeRoomToPlay();
    });
    if (!result.ok) {
        step.finished = true;
        step.message = result.message;
    }
    return step;
}

} // namespace quelda
