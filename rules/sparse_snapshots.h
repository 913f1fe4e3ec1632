#pragma once
// The bookkeeping of a memo of replay positions: a snapshot of every position up to a dense
// count, beyond it one in every few, the others replayed from the kept one before them. The
// number of snapshots beyond the dense count has a bound: when a record outgrows it, every other
// one goes and the stride doubles, so the memory stays fixed however long the record, and the
// replay from a kept position grows with the record's length over that bound. The ko test's
// memo (scratch_replay.h) and the navigation memo (record/replay_memo.h) keep their snapshots
// here.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/board_plane.h"

namespace quelda {

template <class Snapshot>
class SparseSnapshots {
public:
    SparseSnapshots(int denseCount, int sparseStride, int maxSparse)
        : denseCount_(denseCount), firstStride_(sparseStride), sparseStride_(sparseStride),
          maxSparse_(std::max(maxSparse, 2)) {}
    // A copy keeps the layout and none of the snapshots: they are only a cache, and a memo without
    // snapshots starts its replay again.
    SparseSnapshots(const SparseSnapshots& other)
        : denseCount_(other.denseCount_), firstStride_(other.firstStride_), sparseStride_(other.firstStride_),
          maxSparse_(other.maxSparse_) {}
    SparseSnapshots& operator=(const SparseSnapshots&) {
        clear();
        return *this;
    }
    SparseSnapshots(SparseSnapshots&&) = default;
    SparseSnapshots& operator=(SparseSnapshots&&) = default;

    // Whether the position after `count` entries gets a snapshot.
    bool kept(int count) const { return count < denseCount_ || (count - denseCount_) % sparseStride_ == 0; }
    // The last count at or before `count` that gets one.
    int keptAtOrBefore(int count) const {
        return count < denseCount_ ? count : count - (count - denseCount_) % sparseStride_;
    }

    // Whether the position after `count` entries gets a snapshot, once the snapshots of a record
    // that long fit their bound: the stride doubles, and every other snapshot goes, as often as
    // needed. To be asked before slot(count) for a count beyond those kept so far.
    bool makeRoomFor(int count) {
        while (kept(count) && slotOf(count) >= static_cast<size_t>(denseCount_ + maxSparse_)) {
            // The sparse snapshots at even multiples of the new stride stay, packed.
            size_t to = static_cast<size_t>(denseCount_) + 1;
            for (size_t from = to + 1; from < snapshots_.size(); from += 2) snapshots_[to++] = std::move(snapshots_[from]);
            snapshots_.resize(std::min(snapshots_.size(), to));
            sparseStride_ *= 2;
        }
        return kept(count);
    }
    // The snapshot of a kept count, made empty when it is new.
    Snapshot& slot(int count) {
        const size_t s = slotOf(count);
        if (snapshots_.size() <= s) snapshots_.resize(s + 1);
        return snapshots_[s];
    }
    const Snapshot& at(int count) const { return snapshots_[slotOf(count)]; }

    // Drops the snapshots after the kept count at or before `count`, and returns that count.
    int keepThrough(int count) {
        const int from = keptAtOrBefore(count);
        snapshots_.resize(slotOf(from) + 1);
        return from;
    }
    // Drops every snapshot and gives their storage back; the stride starts again.
    void clear() {
        std::vector<Snapshot>().swap(snapshots_);
        sparseStride_ = firstStride_;
    }
    bool empty() const { return snapshots_.empty(); }
    const std::vector<Snapshot>& all() const { return snapshots_; }

private:
    size_t slotOf(int count) const {
        return static_cast<size_t>(count < denseCount_ ? count : denseCount_ + (count - denseCount_) / sparseStride_);
    }

    int denseCount_;
    int firstStride_;
    int sparseStride_;
    int maxSparse_;
    std::vector<Snapshot> snapshots_;
};

// How many leading entries two records share: the snapshots replayed from one hold for the other
// that far.
inline int agreeingEntries(const MoveList& a, const MoveList& b) {
    const size_t common = std::min(a.size(), b.size());
    return static_cast<int>(std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(common), b.begin()).first -
                            a.begin());
}

// A memo's copy of the record it replays is a prefix of the game's record, filled as the replay
// reaches the entries: a copy of a long record in one go, or grown by doubling, would hold the
// window's thread for longer than a frame. Its room is the record's own, so that a move at the
// record's end copies one entry.
//
// The copy cut to the first `agree` entries, which `record` shares, with room for all of it.
inline void cutRecordCopy(MoveList& copy, const MoveList& record, int agree) {
    copy.resize(static_cast<size_t>(agree));
    copy.reserve(record.capacity());
}

// The first `count` entries of `record` into the copy, a prefix of it.
inline void extendRecordCopy(MoveList& copy, const MoveList& record, int count) {
    const size_t have = copy.size();
    if (have < static_cast<size_t>(count))
        copy.insert(copy.end(), record.begin() + static_cast<std::ptrdiff_t>(have), record.begin() + count);
}

// The n x n points of a plane, column by column, appended to `cells` (stone codes fit a byte).
inline void appendBoardCells(const BoardPlane& plane, int n, std::vector<int8_t>& cells) {
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) cells.push_back(static_cast<int8_t>(plane.at(c, r)));
}

// Puts the n x n points back from cells[from...]; returns the index after them.
inline size_t readBoardCells(const std::vector<int8_t>& cells, size_t from, int n, BoardPlane& plane) {
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) plane.set(c, r, cells[from++]);
    return from;
}

} // namespace quelda
