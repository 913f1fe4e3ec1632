#pragma once
// The ko test's replay on the scratch plane, and the memo of the positions it reaches.
//
// That replay knows only the move numbers' codes (no attribution, no conditional change), so the
// position after k entries depends on the board size and the first k entries alone. The memo
// keeps those positions, checked against the record on every use, so that a ko test costs one
// move on a stored position instead of two replays from the empty board.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/sparse_snapshots.h"
#include "rules/stone_string.h"

namespace quelda {

// Removes every string of the list whose first point holds 1 or -1 and that has no liberty, from
// head to tail, setting its points to 0 on the plane.
void captureStringsWithoutLiberties(StringList& list, BoardPlane& plane);

// Move `moveNumber` of the replay at p: nothing for a point off the board; on a point that still
// holds a stone, that stone's strings go first; then the code of the move number, the string
// update and the capture pass. The plane and list are a position this replay reached (or the
// empty board): no black or white string of it is without a liberty.
void playScratchMove(BoardPlane& plane, StringList& list, int boardSize, int moveNumber, MovePoint p);

class ScratchReplayMemo {
public:
    // Every position is kept for the first `denseCount` entries; beyond, one in `sparseStride`
    // (doubled as often as needed to keep at most `maxSparse` of them), the others replayed from
    // the one before. A copy of a game starts again from the empty board.
    explicit ScratchReplayMemo(int denseCount = 1024, int sparseStride = 16, int maxSparse = 1024)
        : positions_(denseCount, sparseStride, maxSparse) {}
    // A copy keeps the two positions the next ko test asks for (the last entry's and the one
    // before), not the stored ones: a test on the copy costs one move, not a replay.
    ScratchReplayMemo(const ScratchReplayMemo& other);
    ScratchReplayMemo& operator=(const ScratchReplayMemo& other);
    ScratchReplayMemo(ScratchReplayMemo&&) = default;
    ScratchReplayMemo& operator=(ScratchReplayMemo&&) = default;

    // Puts into `plane` (every cell) and, when given, `list` the position the replay of the first
    // `count` entries of `record` reaches on the empty board of `boardSize`. `stamp` is the
    // record's (GameModel::recordStamp): the same stamp as last time means the same record.
    // Needs 0 <= count <= record.size().
    void load(const MoveList& record, uint64_t stamp, int boardSize, int count, BoardPlane& plane,
              StringList* list);
    // Replays ahead to `count` entries of `record` (at most `budget` of them now), so that a
    // later load near there costs little. Returns the entries replayed so far.
    int advance(const MoveList& record, uint64_t stamp, int boardSize, int count, int budget);

    void clear();
    // Storage the kept positions take.
    size_t memoryBytes() const;

    // A list to replay into that keeps its storage from one test to the next.
    StringList& workingList() { return working_; }

private:
    struct Position {
        std::vector<int8_t> cells;        // the n x n points, column by column
        std::vector<uint16_t> strings;    // detail::encodeStrings
    };

    void sync(const MoveList& record, uint64_t stamp, int boardSize);
    void restart();
    void store(int count);
    void replayLive(int count);
    void decode(int count, BoardPlane& plane, StringList& list) const;

    SparseSnapshots<Position> positions_;
    // Stored positions start here: a copy has none before the live one.
    int firstStored_ = 0;
    // A position below firstStored_ is needed: replay from the empty board.
    int fromStored(int count);
    int boardSize_ = 0;
    MoveList record_;                 // the record the positions were replayed from, as far as they reached
    uint64_t stamp_ = 0;              // the stamp of the record they were last compared with
    BoardPlane live_;                 // the replay, advanced to liveCount_ entries
    StringList liveStrings_;
    int liveCount_ = 0;
    // The position one entry before the live one, kept at the end of a run ahead: the ko test
    // asks for it next to the live one.
    BoardPlane previous_;
    StringList previousStrings_;
    int previousCount_ = -1;
    StringList working_;
};

} // namespace quelda
