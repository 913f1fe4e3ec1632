#include "record/replay_memo.h"

#include <algorithm>

#include "rules/string_index.h"

namespace quelda {

namespace {

// changePermitted of the memo's own game before any move ending in 8 or 9 was replayed.
constexpr int kNoPermit = -1;

} // namespace

void ReplayMemo::clear() {
    snapshots_.clear();
    replayed_ = 0;
    walkStartCount_ = -1;
    work_ = GameModel(work_.boardSize_);
}

size_t ReplayMemo::memoryBytes() const {
    size_t bytes = snapshots_.all().capacity() * sizeof(Snapshot) + work_.moveList_.capacity() * sizeof(MovePoint);
    for (const Snapshot& s : snapshots_.all())
        bytes += s.cells.capacity() + 2 * (s.holo.capacity() + s.base.capacity() + s.scratch.capacity());
    return bytes;
}

void ReplayMemo::restart(const GameModel& game) {
    work_ = GameModel(game.boardSize_);
    cutRecordCopy(work_.moveList_, game.moveList_, 0);
    work_.changePermitted_ = kNoPermit;
    work_.captureCount_ = 0;
    snapshots_.clear();
    replayed_ = 0;
    settledThrough_ = 0;
    walkStartCount_ = -1;
    store();
}

void ReplayMemo::sync(const GameModel& game) {
    if (snapshots_.empty() || game.boardSize_ != work_.boardSize_) {
        restart(game);
        syncedStamp_ = game.recordStamp();
        return;
    }
    // The same stamp: the same record as at the last comparison, which left the copy a prefix of it.
    if (game.recordStamp() == syncedStamp_) return;
    // The positions hold as far as the record they were replayed from agrees with this one. The
    // copy is a prefix of that record: as far as it agrees, it is one of this one too.
    const int agree = agreeingEntries(work_.moveList_, game.moveList_);
    if (agree < replayed_) {
        const int from = snapshots_.keepThrough(agree);
        const Snapshot& s = snapshots_.at(from);
        loadPosition(work_, s, true);
        loadScratch(work_, s);
        work_.captureCount_ = s.captures;
        work_.changePermitted_ = s.permit;
        work_.lastMoveLabel_ = s.label;
        work_.lastMoveCode_ = s.code;
        work_.moveCount_ = from;
        settledThrough_ = s.settledThrough;
        replayed_ = from;
    }
    cutRecordCopy(work_.moveList_, game.moveList_, agree);
    syncedStamp_ = game.recordStamp();
}

void ReplayMemo::store() {
    if (snapshots_.makeRoomFor(replayed_)) capture(snapshots_.slot(replayed_));
}

void ReplayMemo::capture(Snapshot& s) const {
    const int n = work_.boardSize_;
    s.settledThrough = settledThrough_;
    s.cells.clear();
    s.cells.reserve(static_cast<size_t>(4 * n * n));
    const BoardPlane* planes[] = {&work_.displayBoard_, &work_.holoBoard_, &work_.baseBoard_, &work_.scratchBoard_};
    for (const BoardPlane* plane : planes) {
        if (plane == &work_.scratchBoard_ && s.settledThrough == 0) break;
        appendBoardCells(*plane, n, s.cells);
    }
    detail::encodeStrings(work_.holoStrings_, s.holo);
    detail::encodeStrings(work_.baseStrings(), s.base);
    detail::encodeStrings(work_.scratchStrings_, s.scratch);
    s.captures = work_.captureCount_;
    s.permit = work_.changePermitted_;
    s.label = work_.lastMoveLabel_;
    s.code = work_.lastMoveCode_;
}

void ReplayMemo::extendTo(const GameModel& game, int count, const ProgressObserver& progress) {
    extendRecordCopy(work_.moveList_, game.moveList_, count);
    ProgressTicker ticker(progress, count - replayed_);
    while (replayed_ < count) {
        // Entries off the board only show in the status line; every other entry settles.
        if (work_.isBoardPoint(work_.moveList_[replayed_])) settledThrough_ = replayed_ + 1;
        replayEntry(work_, replayed_, ReplayKind::OneMoveStep);
        ++replayed_;
        work_.moveCount_ = replayed_;
        store();
        ticker.step();
    }
    ticker.finish();
}

void ReplayMemo::loadPosition(GameModel& game, const Snapshot& s, bool reset) const {
    const int n = game.boardSize_;
    BoardPlane* planes[] = {&game.displayBoard_, &game.holoBoard_, &game.baseBoard_};
    size_t i = 0;
    for (BoardPlane* plane : planes) {
        if (reset) plane->resetForBoard(n);
        i = readBoardCells(s.cells, i, n, *plane);
    }
    detail::decodeStrings(s.holo, game.holoStrings_);
    detail::decodeStrings(s.base, game.baseStrings_);
    game.baseRecipe_ = {};
    // A memoised position is what a replay from the empty board gives: every mystic stone carries
    // the colour its attribution gives, so the checker compares colours again.
    game.attributionCurrent_ = true;
}

void ReplayMemo::loadScratch(GameModel& game, const Snapshot& s) const {
    if (s.settledThrough == 0) return;
    const int n = game.boardSize_;
    game.scratchBoard_.resetForBoard(n);
    readBoardCells(s.cells, 3 * static_cast<size_t>(n) * n, n, game.scratchBoard_);
    detail::decodeStrings(s.scratch, game.scratchStrings_);
}

bool ReplayMemo::showsPosition(const GameModel& game, const Snapshot& s) const {
    const int n = game.boardSize_;
    const BoardPlane* planes[] = {&game.displayBoard_, &game.holoBoard_, &game.baseBoard_};
    size_t i = 0;
    for (const BoardPlane* plane : planes)
        for (int c = 1; c <= n; ++c)
            for (int r = 1; r <= n; ++r)
                if (plane->at(c, r) != s.cells[i++]) return false;
    // The replay reads the rim of the holographic and the base board; the display's it never reads.
    BoardPlane empty;
    empty.resetForBoard(n);
    for (int c = 0; c < kGridSize; ++c)
        for (int r = 0; r < kGridSize; ++r)
            if (!isOnBoard(n, c, r) &&
                (game.holoBoard_.at(c, r) != kRim || game.baseBoard_.at(c, r) != kRim))
                return false;
    std::vector<uint16_t> encoded;
    return detail::encodeStrings(game.holoStrings_, encoded) && encoded == s.holo &&
           detail::encodeStrings(game.baseStrings(), encoded) && encoded == s.base;
}

void ReplayMemo::replayFromStart(GameModel& game, int count, ReplayKind kind,
                                 const ProgressObserver& progress) {
    const int available = std::min(count, static_cast<int>(game.moveList_.size()));
    if (available <= 0) {
        quelda::replayFromStart(game, count, kind, progress);
        return;
    }
    sync(game);
    extendTo(game, available, progress);
    // The memo's own game stands at the end of what it replayed: a step there needs no replay.
    const int kept = snapshots_.keptAtOrBefore(available);
    const bool fromLive = kept < available && available == replayed_;
    Snapshot live;
    if (fromLive) capture(live);
    const int from = fromLive ? available : kept;
    const Snapshot& s = fromLive ? live : snapshots_.at(kept);
    loadPosition(game, s, true);
    loadScratch(game, s);
    game.captureCount_ += s.captures;
    if (kind == ReplayKind::OneMoveStep && s.permit != kNoPermit) game.changePermitted_ = s.permit;
    game.lastMoveLabel_ = s.label;
    game.lastMoveCode_ = s.code;
    for (int i = from; i < available; ++i) replayEntry(game, i, kind);
    game.moveCount_ = count;
}

bool ReplayMemo::walkStartsFromMemo(const GameModel& game) {
    const int from = game.moveCount_;
    if (from < 0 || from > replayed_) return false;
    if (walkStartCount_ == from && showsPosition(game, walkStart_)) return true;
    walkStartCount_ = -1;
    if (!snapshots_.kept(from) || !showsPosition(game, snapshots_.at(from))) return false;
    walkStart_ = snapshots_.at(from);
    walkStartCount_ = from;
    return true;
}

WalkStep ReplayMemo::walkToEnd(GameModel& game, int64_t budget, const ProgressObserver& progress) {
    const int end = static_cast<int>(game.moveList_.size());
    const int from = game.moveCount_;
    if (from >= end) return {end, end, true};
    const int part = static_cast<int>(std::clamp<int64_t>(budget, 1, end - from));
    if (from >= 0) {
        sync(game);
        if (walkStartsFromMemo(game)) {
            extendTo(game, std::min(end, replayed_ + part), progress);
            if (replayed_ < end) return {replayed_, end, false};
            // The position shown is the replay's own: continue as the replay did, leaving the
            // display's rim (where passes show) as it is.
            Snapshot last;
            capture(last);
            loadPosition(game, last, false);
            if (last.settledThrough > from) loadScratch(game, last);
            game.captureCount_ += last.captures - walkStart_.captures;
            game.lastMoveLabel_ = last.label;
            game.lastMoveCode_ = last.code;
            game.moveCount_ = end;
            walkStartCount_ = -1;
            return {end, end, true};
        }
    }
    // A position the replay does not give (after a removal by hand, say): the missing entries
    // are replayed onto it.
    const int stop = from + part;
    ProgressTicker ticker(progress, stop - from);
    while (game.moveCount_ < stop) {
        replayEntry(game, game.moveCount_, ReplayKind::Plain);
        ++game.moveCount_;
        ticker.step();
    }
    ticker.finish();
    return {game.moveCount_, end, game.moveCount_ >= end};
}

bool ReplayMemo::warm(const GameModel& game, int budget) {
    const int end = static_cast<int>(game.moveList_.size());
    sync(game);
    extendTo(game, static_cast<int>(std::min<int64_t>(end, int64_t(replayed_) + std::max(budget, 1))), {});
    return replayed_ >= end;
}

void ReplayMemo::goToEnd(GameModel& game, const ProgressObserver& progress) {
    while (!walkToEnd(game, INT64_MAX, progress).finished) {
    }
}

} // namespace quelda
