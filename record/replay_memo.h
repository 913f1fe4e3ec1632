#pragma once
// Memoised replay positions for record navigation.
//
// The position that replaying the first k entries from the empty board gives depends on the
// board size and those k entries alone, and so do the side effects of that replay: the captures
// it counts, the conditional-change permission of its last move ending in 8 or 9, the last-move
// label and code, and what the attribution leaves on the scratch plane. The memo replays the
// record once on a game of its own, keeps those results for every k (for every 16th beyond
// the first 1024 entries, fewer and fewer as a record outgrows the snapshots' fixed bound), and
// checks board size and record against the document before every use, so any change of either
// drops exactly the positions that depended on it. A one-move step then costs one stored
// position and a short replay instead of a replay of the whole record.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "record/navigation.h"
#include "rules/game_model.h"
#include "rules/sparse_snapshots.h"

namespace quelda {

// How far a walk to the end has come: `done` of the record's `total` entries are behind the
// replay; `finished` once the position shown is the end.
struct WalkStep {
    int64_t done = 0;
    int64_t total = 0;
    bool finished = true;
};

class ReplayMemo {
public:
    // Every position is kept for the first `denseCount` entries; beyond, one in `sparseStride`
    // (doubled as often as needed to keep at most `maxSparse` of them), the others replayed from
    // the one before. Some 3.5 kB a position on 19 x 19: 7 MB for the defaults.
    // A copy of a document replays again from the empty board.
    explicit ReplayMemo(int denseCount = 1024, int sparseStride = 16, int maxSparse = 1024)
        : snapshots_(denseCount, sparseStride, maxSparse) {}

    // Same result as quelda::replayFromStart(game, count, kind). `progress` hears of the
    // entries the memo or the game still has to replay, when there are many.
    void replayFromStart(GameModel& game, int count, ReplayKind kind,
                         const ProgressObserver& progress = {});
    // Same result as quelda::goToEnd(game). Jumps when the position shown is a memoised one;
    // otherwise (after a manual removal, say) replays the missing entries onto it.
    void goToEnd(GameModel& game, const ProgressObserver& progress = {});
    // goToEnd in parts of about `budget` entries of replay each: the game shows the position it
    // showed until the last part shows the end. Calling it until `finished` gives what goToEnd
    // gives.
    WalkStep walkToEnd(GameModel& game, int64_t budget, const ProgressObserver& progress = {});

    // Replays ahead towards the end of the game's record, at most `budget` entries now, without
    // touching the game, so that reaching the end later costs little. True once it is there.
    bool warm(const GameModel& game, int budget);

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
    // Replays the memo's game on to `count` entries of the game's record (sync has made the
    // memo's copy a prefix of it), copying the entries as it reaches them.
    void extendTo(const GameModel& game, int count, const ProgressObserver& progress);
    void store();
    void capture(Snapshot& s) const;
    // Whether the game shows the memo's position at its moveCount, remembered for a walk.
    bool walkStartsFromMemo(const GameModel& game);
    // The snapshot's planes and lists into the game: whole planes when `reset`, else only the
    // points, leaving the rim cells as they are. attributionCurrent is set.
    void loadPosition(GameModel& game, const Snapshot& s, bool reset) const;
    void loadScratch(GameModel& game, const Snapshot& s) const;
    bool showsPosition(const GameModel& game, const Snapshot& s) const;

    SparseSnapshots<Snapshot> snapshots_;
    GameModel work_;                 // the record replayed to replayed_ entries (and copied as far)
    int replayed_ = 0;
    int settledThrough_ = 0;         // as Snapshot::settledThrough, for the memo's own game
    // The position a walk to the end started from, while the game still shows it.
    Snapshot walkStart_;
    int walkStartCount_ = -1;
    uint64_t syncedStamp_ = 0;   // the record stamp of the game the copy was last made equal to
};

} // namespace quelda
