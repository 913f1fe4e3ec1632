#include "rules/scratch_replay.h"

#include <algorithm>

#include "rules/move_cycle.h"
#include "rules/stone_strings.h"
#include "rules/string_flood.h"
#include "rules/string_index.h"

namespace quelda {

void captureStringsWithoutLiberties(StringList& list, BoardPlane& plane) {
    size_t i = 0;
    while (i < list.size()) {
        const StoneString& string = list[i];
        const int colour = plane.at(string.points.front());
        if ((colour == kBlack || colour == kWhite) && !hasLiberty(plane, string)) {
            for (const MovePoint p : string.points) plane.set(p, kEmpty);
            list.erase(list.begin() + i);
        } else {
            ++i;
        }
    }
}

void playScratchMove(BoardPlane& plane, StringList& list, int boardSize, int moveNumber, MovePoint p) {
    if (!isOnBoard(boardSize, p.column, p.row)) return;   // passes and foreign entries put nothing down
    if (plane.at(p) != kEmpty) {
        // The record can revisit a point that still holds a stone here (this replay knows no
        // attribution): take that string off first so the list stays true to the plane.
        for (int s = findStringIndex(list, p); s >= 0; s = findStringIndex(list, p)) {
            for (const MovePoint q : list[s].points) plane.set(q, kEmpty);
            list.erase(list.begin() + s);
        }
        plane.set(p, kEmpty);
    }
    plane.set(p, passCode(moveNumber));   // the cycle's code: 1, -1, or 2 for endings 9 and 0
    addStoneToStrings(list, plane, p.column, p.row);
    // Every position of this replay comes out of a capture pass, which leaves no black or white
    // string without a liberty, and taking strings off only frees points: only the stone's own
    // string and those next to it can have lost their last liberty, and when none has, the
    // pass would take nothing.
    if (detail::StringFlood(plane).withoutLibertyAround(p, nullptr) != 0)
        captureStringsWithoutLiberties(list, plane);
}

void ScratchReplayMemo::clear() {
    firstStored_ = 0;
    boardSize_ = 0;
    MoveList().swap(record_);
    positions_.clear();
    liveStrings_.clear();
    liveCount_ = 0;
    previousCount_ = -1;
}

size_t ScratchReplayMemo::memoryBytes() const {
    size_t bytes = positions_.all().capacity() * sizeof(Position) + record_.capacity() * sizeof(MovePoint);
    for (const Position& p : positions_.all()) bytes += p.cells.capacity() + 2 * p.strings.capacity();
    return bytes;
}

ScratchReplayMemo::ScratchReplayMemo(const ScratchReplayMemo& other)
    : positions_(other.positions_), boardSize_(other.boardSize_), record_(other.record_), stamp_(other.stamp_),
      live_(other.live_), liveStrings_(other.liveStrings_), liveCount_(other.liveCount_),
      previous_(other.previous_), previousStrings_(other.previousStrings_), previousCount_(other.previousCount_) {
    firstStored_ = liveCount_ + 1;
}

ScratchReplayMemo& ScratchReplayMemo::operator=(const ScratchReplayMemo& other) {
    if (this != &other) {
        ScratchReplayMemo copy(other);
        *this = std::move(copy);
    }
    return *this;
}

int ScratchReplayMemo::fromStored(int count) {
    const int from = positions_.keptAtOrBefore(count);
    if (from >= firstStored_) return from;
    // A copy's replay starts again from the empty board, where the stored positions begin.
    restart();
    replayLive(count);
    return -1;
}

void ScratchReplayMemo::restart() {
    firstStored_ = 0;
    positions_.clear();
    live_.resetForBoard(boardSize_);
    liveStrings_.clear();
    liveCount_ = 0;
    previousCount_ = -1;
    store(0);
}

void ScratchReplayMemo::store(int count) {
    if (!positions_.makeRoomFor(count)) return;
    Position& at = positions_.slot(count);
    at.cells.clear();
    at.cells.reserve(static_cast<size_t>(boardSize_ * boardSize_));
    appendBoardCells(live_, boardSize_, at.cells);
    detail::encodeStrings(liveStrings_, at.strings);
}

void ScratchReplayMemo::decode(int count, BoardPlane& plane, StringList& list) const {
    const Position& at = positions_.at(count);
    plane.resetForBoard(boardSize_);
    readBoardCells(at.cells, 0, boardSize_, plane);
    detail::decodeStrings(at.strings, list);
}

void ScratchReplayMemo::sync(const MoveList& record, uint64_t stamp, int boardSize) {
    if (boardSize != boardSize_ || (positions_.empty() && firstStored_ == 0)) {
        boardSize_ = boardSize;
        cutRecordCopy(record_, record, 0);
        restart();
        stamp_ = stamp;
        return;
    }
    if (stamp == stamp_) return;
    // The copy is a prefix of the record it was made from: as far as it agrees with this one, it
    // is one of this one too.
    const int agree = agreeingEntries(record_, record);
    if (agree < liveCount_) {
        if (positions_.keptAtOrBefore(agree) < firstStored_) {
            cutRecordCopy(record_, record, agree);
            restart();
            stamp_ = stamp;
            return;
        }
        const int from = positions_.keepThrough(agree);
        decode(from, live_, liveStrings_);
        liveCount_ = from;
    }
    if (agree < previousCount_) previousCount_ = -1;
    cutRecordCopy(record_, record, agree);
    stamp_ = stamp;
}

void ScratchReplayMemo::replayLive(int count) {
    for (int k = liveCount_ + 1; k <= count; ++k) {
        playScratchMove(live_, liveStrings_, boardSize_, k, record_[k - 1]);
        liveCount_ = k;
        store(k);
    }
}

int ScratchReplayMemo::advance(const MoveList& record, uint64_t stamp, int boardSize, int count, int budget) {
    sync(record, stamp, boardSize);
    const int to = static_cast<int>(std::min<int64_t>(count, int64_t{liveCount_} + std::max(budget, 0)));
    extendRecordCopy(record_, record, to);
    if (to > liveCount_) {
        replayLive(to - 1);
        previous_ = live_;
        previousStrings_ = liveStrings_;
        previousCount_ = liveCount_;
        replayLive(to);
    }
    return liveCount_;
}

void ScratchReplayMemo::load(const MoveList& record, uint64_t stamp, int boardSize, int count,
                             BoardPlane& plane, StringList* list) {
    sync(record, stamp, boardSize);
    extendRecordCopy(record_, record, count);
    thread_local StringList unused;
    StringList& strings = list ? *list : unused;
    if (count >= liveCount_) {
        replayLive(count);
        plane = live_;
        if (list) *list = liveStrings_;
        return;
    }
    if (count == previousCount_) {
        plane = previous_;
        if (list) *list = previousStrings_;
        return;
    }
    const int from = fromStored(count);
    if (from < 0) {   // replayed up to count from the empty board
        plane = live_;
        if (list) *list = liveStrings_;
        return;
    }
    decode(from, plane, strings);
    for (int k = from + 1; k <= count; ++k) playScratchMove(plane, strings, boardSize_, k, record_[k - 1]);
}

} // namespace quelda
