#include "client_doc.h"

#include <algorithm>
#include <filesystem>
#include <span>

#include "file_io.h"
#include "file_messages.h"
#include "navigation.h"
#include "record_file.h"
#include "sgf.h"

namespace fs = std::filesystem;

namespace quelda {

namespace {

constexpr const char* kUntitled = "Quelda";
constexpr int kTenMoves = 10;

bool samePath(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec1, ec2;
    const fs::path pa = fs::weakly_canonical(fs::absolute(a, ec1), ec1);
    const fs::path pb = fs::weakly_canonical(fs::absolute(b, ec2), ec2);
    if (ec1 || ec2) return a == b;
    return pa == pb;
}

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
    return entries <= kMaxRecordEntries - std::max<int64_t>(moveCount, 0);
}

CClientDoc::CClientDoc(int size) : GameModel(size) { newGame(); }

void CClientDoc::newGame() {
    clearGame();
    pathName.clear();
    recordModified = false;
    title = kUntitled;
}

FileResult CClientDoc::openRecord(const std::string& path) {
    if (samePath(path, pathName)) return {};

    FileRead read = readWholeFile(path, msg::kOpenFailed, progress_);
    if (!read.result.ok) return read.result;

    clearGame();
    recordModified = true;   // set while loading, as the framework does
    DecodedRecord decoded = decodeRecord(asBytes(read.bytes));
    if (decoded.status == RecordStatus::BadFormat) {
        newGame();
        return {false, msg::kUnexpectedFormat};
    }
    moveList = std::move(decoded.moves);
    moveCount = 0;
    recordModified = false;
    pathName = path;
    title = fileNameOf(path);

    FileResult result;
    if (decoded.status == RecordStatus::Truncated)
        result.message = msg::fillIn(msg::kRecordIncomplete, "%d", std::to_string(moveList.size()));
    return result;
}

FileResult CClientDoc::saveRecord(const std::string& path) {
    const Bytes bytes = encodeRecord(moveList);
    FileResult result = writeWholeFile(path, std::string(bytes.begin(), bytes.end()),
                                       msg::kSaveFailed);
    if (!result.ok) return result;
    recordModified = false;
    pathName = path;
    title = fileNameOf(path);
    return result;
}

FileResult CClientDoc::importSgf(const std::string& path) {
    FileRead read = readWholeFile(path, msg::kOpenFailed, progress_);
    if (!read.result.ok) return read.result;
    if (quelda::importSgf(read.bytes, boardSize, moveList, kMaxRecordEntries) < 0)
        return {false, recordTooLongMessage()};
    recordModified = true;
    return {};
}

FileResult CClientDoc::exportSgf(const std::string& path) const {
    return writeWholeFile(path, quelda::exportSgf(moveList, boardSize), msg::kSaveFailed);
}

// The one-move steps rebuild the position by a replay from the empty board; the memo gives the
// same position, counters and permission without replaying the record again.
void CClientDoc::stepBack() {
    if (moveCount <= 0) return;
    replayMemo_.replayFromStart(*this, moveCount - 1, ReplayKind::OneMoveStep, progress_);
}

void CClientDoc::stepForward() {
    if (moveCount >= static_cast<int>(moveList.size())) return;
    replayMemo_.replayFromStart(*this, moveCount + 1, ReplayKind::OneMoveStep, progress_);
}

void CClientDoc::goToStart() { quelda::goToStart(*this); }
void CClientDoc::goToEnd() { replayMemo_.goToEnd(*this, progress_); }

void CClientDoc::stepBackTen() {
    for (int i = 0; i < kTenMoves; ++i) stepBack();
}

void CClientDoc::stepForwardTen() {
    for (int i = 0; i < kTenMoves; ++i) stepForward();
}

} // namespace quelda
