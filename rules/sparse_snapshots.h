#pragma once
// The bookkeeping of a memo of replay positions: a snapshot of every position up to a dense
// count, beyond it one in every few, the others replayed from the kept one before them. The
// ko test's memo (scratch_replay.h) and the navigation memo (record/replay_memo.h) keep their
// snapshots here.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board_plane.h"

namespace quelda {

template <class Snapshot>
class SparseSnapshots {
public:
    SparseSnapshots(int denseCount, int sparseStride) : denseCount_(denseCount), sparseStride_(sparseStride) {}
    // A copy keeps the layout and none of the snapshots: they are only a cache, and a memo without
    // snapshots starts its replay again.
    SparseSnapshots(const SparseSnapshots& other) : denseCount_(other.denseCount_), sparseStride_(other.sparseStride_) {}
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
    void clear() { snapshots_.clear(); }
    bool empty() const { return snapshots_.empty(); }
    const std::vector<Snapshot>& all() const { return snapshots_; }

private:
    size_t slotOf(int count) const {
        return static_cast<size_t>(count < denseCount_ ? count : denseCount_ + (count - denseCount_) / sparseStride_);
    }

    int denseCount_;
    int sparseStride_;
    std::vector<Snapshot> snapshots_;
};

// How many leading entries two records share: the snapshots replayed from one hold for the other
// that far.
inline int agreeingEntries(const MoveList& a, const MoveList& b) {
    const size_t common = std::min(a.size(), b.size());
    return static_cast<int>(std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(common), b.begin()).first -
                            a.begin());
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
