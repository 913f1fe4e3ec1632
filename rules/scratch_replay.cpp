#include "scratch_replay.h"

#include <algorithm>

#include "move_cycle.h"
#include "stone_strings.h"
#include "string_index.h"

namespace quelda {

void captureStringsWithoutLiberties(StringList& list, BoardPlane& plane) {
    size_t i = 0;
    while (i < list.size()) {
        const StoneString& string = list[i];
        const int colour = plane.at(string.points.front());
        if ((colour == kBlack || colour == kWhite) && countLiberties(plane, string) == 0) {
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
    captureStringsWithoutLiberties(list, plane);
}

void ScratchReplayMemo::clear() {
    boardSize_ = 0;
    record_.clear();
    positions_.clear();
    liveStrings_.clear();
    liveCount_ = -1;
}

size_t ScratchReplayMemo::memoryBytes() const {
    size_t bytes = positions_.capacity() * sizeof(Position) + record_.capacity() * sizeof(MovePoint);
    for (const Position& p : positions_) bytes += p.cells.capacity() + 2 * p.strings.capacity();
    return bytes;
}

void ScratchReplayMemo::restart() {
    positions_.clear();
    live_.resetForBoard(boardSize_);
    liveStrings_.clear();
    liveCount_ = 0;
    store(0);
}

void ScratchReplayMemo::store(int count) {
    if (!kept(count)) return;
    const size_t slot = static_cast<size_t>(slotOf(count));
    if (positions_.size() <= slot) positions_.resize(slot + 1);
    Position& at = positions_[slot];
    at.cells.clear();
    at.cells.reserve(static_cast<size_t>(boardSize_ * boardSize_));
    for (int c = 1; c <= boardSize_; ++c)
        for (int r = 1; r <= boardSize_; ++r) at.cells.push_back(static_cast<int8_t>(live_.at(c, r)));
    detail::encodeStrings(liveStrings_, at.strings);
}

void ScratchReplayMemo::decode(int count, BoardPlane& plane, StringList& list) const {
    const Position& at = positions_[static_cast<size_t>(slotOf(count))];
    plane.resetForBoard(boardSize_);
    size_t i = 0;
    for (int c = 1; c <= boardSize_; ++c)
        for (int r = 1; r <= boardSize_; ++r) plane.set(c, r, at.cells[i++]);
    detail::decodeStrings(at.strings, list);
}

void ScratchReplayMemo::sync(const MoveList& record, int boardSize) {
    if (liveCount_ < 0 || boardSize != boardSize_) {
        boardSize_ = boardSize;
        record_ = record;
        restart();
        return;
    }
    // Positions hold as far as the record they came from agrees with this one.
    const int agree = static_cast<int>(
        std::mismatch(record_.begin(), record_.begin() + std::min(record_.size(), record.size()),
                      record.begin())
            .first -
        record_.begin());
    if (agree < liveCount_) {
        const int from = keptAtOrBefore(agree);
        positions_.resize(static_cast<size_t>(slotOf(from)) + 1);
        decode(from, live_, liveStrings_);
        liveCount_ = from;
    }
    if (record_ != record) record_ = record;
}

void ScratchReplayMemo::load(const MoveList& record, int boardSize, int count, BoardPlane& plane,
                             StringList* list) {
    sync(record, boardSize);
    thread_local StringList unused;
    StringList& strings = list ? *list : unused;
    if (count >= liveCount_) {
        for (int k = liveCount_ + 1; k <= count; ++k) {
            playScratchMove(live_, liveStrings_, boardSize_, k, record_[k - 1]);
            liveCount_ = k;
            store(k);
        }
        plane = live_;
        if (list) *list = liveStrings_;
        return;
    }
    const int from = keptAtOrBefore(count);
    decode(from, plane, strings);
    for (int k = from + 1; k <= count; ++k) playScratchMove(plane, strings, boardSize_, k, record_[k - 1]);
}

} // namespace quelda
