// The two memos of replay positions with a small layout (every position for the first four
// entries, one in three beyond, no more than four of those, the stride doubling as the record
// outgrows them), so that positions that are not kept, the replays from the kept ones and the
// thinning come up in short games.

#include <gtest/gtest.h>

#include <random>

#include "record/replay_memo.h"
#include "reference/literal_click.h"
#include "reference/literal_navigation.h"
#include "rules/scratch_replay.h"
#include "tests/support/production_play.h"
#include "tests/support/random_play.h"
#include "tests/support/reference_comparison.h"

namespace quelda {
namespace {

constexpr int kDense = 4;
constexpr int kStride = 3;
constexpr int kMaxSparse = 4;

// The ko test's replay of the first `count` entries, from the empty board.
void replayFromEmpty(const MoveList& record, int size, int count, BoardPlane& plane, StringList& list) {
    plane.resetForBoard(size);
    list.clear();
    for (int k = 1; k <= count; ++k) playScratchMove(plane, list, size, k, record[k - 1]);
}

TEST(ScratchReplayMemo, GivesTheReplayedPositionWhateverTheRecordAndSizeDo) {
    std::mt19937 rng(17);
    auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    ScratchReplayMemo memo(kDense, kStride, kMaxSparse);
    int size = 9;
    MoveList record;
    uint64_t stamp = 1;   // changed with the record only, as a game's record stamp is
    for (int step = 0; step < 3000; ++step) {
        const int what = roll(100);
        if (what < 50 || record.empty()) ++stamp;
        if (what < 40 || record.empty()) {
            // Points anywhere, occupied ones and passes included.
            record.push_back(roll(10) == 0 ? MovePoint{size + 2, size + 1} : MovePoint{1 + roll(size), 1 + roll(size)});
        } else if (what < 45) {
            record.resize(static_cast<size_t>(roll(static_cast<int>(record.size()))));
        } else if (what < 50) {
            record[static_cast<size_t>(roll(static_cast<int>(record.size())))] = {1 + roll(size), 1 + roll(size)};
        } else if (what < 52) {
            static const int sizes[] = {9, 13, 19};
            size = sizes[roll(3)];
        }
        // Now and then the memo is a copy (a copied game's), which keeps only the last two
        // positions it reached.
        if (roll(15) == 0) {
            const ScratchReplayMemo copy = memo;
            memo = copy;
        }
        // Now and then the replay runs ahead first, as it does on the way to the end.
        if (roll(10) == 0) memo.advance(record, stamp, size, static_cast<int>(record.size()), 1 + roll(8));
        const int count = roll(static_cast<int>(record.size()) + 1);
        BoardPlane plane, expectedPlane;
        StringList list, expectedList;
        memo.load(record, stamp, size, count, plane, &list);
        replayFromEmpty(record, size, count, expectedPlane, expectedList);
        ASSERT_EQ(plane, expectedPlane) << "step " << step << ", " << count << " of " << record.size();
        ASSERT_EQ(list, expectedList) << "step " << step << ", " << count << " of " << record.size();
    }
}

TEST(ReplayMemo, StepsAndGoingToTheEndMatchTheLiteralReplay) {
    ReplayMemo memo(kDense, kStride, kMaxSparse);
    GameModel fast(9);
    reference::LiteralGameModel literal(9);
    support::PlayFlags fastFlags;
    reference::ClickState literalState;
    support::switchRemovalOn(fastFlags);
    reference::switchRemovalOn(literalState);
    workload::PointPicker picker(23);
    for (int step = 0; step < 1500; ++step) {
        // Now and then the memo runs ahead while the position shown stays, as in idle time after
        // a record opens.
        if (picker.percent() < 10) memo.warm(fast, 1 + picker.percent() % 8);
        const int what = picker.percent();
        const int entries = static_cast<int>(fast.moveList().size());
        const char* command = "";
        if (what < 55) {
            command = "click";
            const MovePoint p = picker.pick(fast);
            support::click(fast, fastFlags, p);
            reference::leftClick(literal, literalState, p);
        } else if (what < 60) {
            command = "conditional change";
            support::conditionalChange(fast, fastFlags);
            reference::conditionalChange(literal, literalState);
        } else if (what < 80) {
            command = "replay from start";
            const int count = std::uniform_int_distribution<int>(0, entries)(picker.rng());
            const bool oneMoveStep = picker.percent() < 70;
            memo.replayFromStart(fast, count, oneMoveStep ? ReplayKind::OneMoveStep : ReplayKind::Plain);
            literal.emptyPosition();
            for (int i = 0; i < count; ++i) reference::replayEntry(literal, i, oneMoveStep);
            literal.moveCount = count;
        } else if (what < 85) {
            command = "to end";
            memo.goToEnd(fast);
            reference::goToEnd(literal);
        } else if (what < 90) {
            // In parts of one to five entries, which together give what going to the end gives.
            command = "walk to end";
            const int budget = 1 + picker.percent() % 5;
            WalkStep step;
            for (int parts = 0; !(step = memo.walkToEnd(fast, budget)).finished; ++parts)
                ASSERT_LE(parts, entries);
            EXPECT_EQ(step.done, step.total);
            reference::goToEnd(literal);
        } else if (what < 94) {
            command = "right click";
            const MovePoint p = picker.pick(fast);
            support::rightClick(fast, fastFlags, p);
            reference::rightClick(literal, literalState, p);
        } else if (what < 97) {
            command = "pass";
            support::pass(fast);
            literal.onPass();
        } else {
            command = "new game";
            fast.clearGame();
            literal.clearGame();
        }
        ASSERT_EQ(support::firstDifference(fast, literal), "") << "step " << step << " (" << command << ")";
    }
}

} // namespace
} // namespace quelda
