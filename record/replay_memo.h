#pragma once
// Memoised replay positions for record navigation.
//
// The position that replaying the first k entries from the empty board gives depends on the
// board size and those k entries alone, and so do the side effects of that replay: the captures
// it counts, the conditional-change permission of its last move ending in 8 or 9, the last-move
// label and code, and what the attribution leaves on the scratch plane. The memo replays the
// record once on a game of its own, keeps those results for every k (for every 16th beyond
// the first 1024 entries), and checks board size and record against the document before every
// use, so any change of either drops exactly the positions that depended on it. A one-move step
// then costs one stored position instead of a replay of the whole record.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game_model.h"
#include "navigation.h"
#include "sparse_snapshots.h"

namespace quelda {

class ReplayMemo {
public:
    // Every position is kept for the first `denseCount` entries; beyond, one in `sparseStride`,
    // the others replayed from the one before.
    // A copy of a document replays again from the empty board.
    explicit ReplayMemo(int denseCount = 1024, int sparseStride = 16) : snapshots_(denseCount, sparseStride) {}

    // Same result as quelda::replayFromStart(game, count, kind). `progress` hears of the
    // entries the memo or the game still has to replay, when there are many.
    void replayFromStart(GameModel& game, int count, ReplayKind kind,
                         const ProgressObserver& progress = {});
    // Same result as quelda::goToEnd(game). Jumps when the position shown is a memoised one;
    // otherwise (after a manual removal, say) replays the missing entries onto it.
    void goToEnd(GameModel& game, const ProgressObserver& progress = {});

    void clear();
    // Storage the kept positions take.
    size_t memoryBytes() const;

private:
    struct Snapshot {
        std::vector<int8_t> cells;     // display, holo, base, and scratch when settled: n x n each
        std::vector<uint16_t> holo, base, scratch;
        int captures = 0;              // captureCount gained by the replay from the empty board
        int permit = -1;               // changePermitted of the last move ending in 8 or 9; -1: none yet
        int settledThrough = 0;        // entries up to the last one that settled; 0: scratch untouched
        std::string label, code;
    };
    void sync(const GameModel& game);
    void restart(const GameModel& game);
    void extendTo(int count, const ProgressObserver& progress);
    void store();
    // The snapshot's planes and lists into the game: whole planes when `reset`, else only the
    // points, leaving the rim cells as they are.
    void loadPosition(GameModel& game, const Snapshot& s, bool reset) const;
    void loadScratch(GameModel& game, const Snapshot& s) const;
    bool showsPosition(const GameModel& game, const Snapshot& s) const;

    SparseSnapshots<Snapshot> snapshots_;
    GameModel work_;                 // the record replayed to replayed_ entries
    int replayed_ = 0;
    int settledThrough_ = 0;         // as Snapshot::settledThrough, for the memo's own game
};

} // namespace quelda
