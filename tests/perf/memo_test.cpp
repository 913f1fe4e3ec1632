// The two memos of replay positions with a small layout (every position for the first four
// entries, one in three beyond), so that positions that are not kept, and the replays from the
// kept ones, come up in short games.

#include <gtest/gtest.h>

#include <random>

#include "move_flow.h"
#include "oracle_compare.h"
#include "oracle_move_flow.h"
#include "oracle_navigation.h"
#include "random_play.h"
#include "replay_memo.h"
#include "scratch_replay.h"

namespace quelda {
namespace {

constexpr int kDense = 4;
constexpr int kStride = 3;

// The ko test's replay of the first `count` entries, from the empty board.
void replayFromEmpty(const MoveList& record, int size, int count, BoardPlane& plane, StringList& list) {
    // Both plane and list are reset first, so the result depends on the arguments alone and can
    // serve as the expected value for the memo.
    plane.resetForBoard(size);
    list.clear();
    for (int k = 1; k <= count; ++k) playScratchMove(plane, list, size, k, record[k - 1]);
}

TEST(ScratchReplayMemo, GivesTheReplayedPositionWhateverTheRecordAndSizeDo) {
    std::mt19937 rng(17);
    auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // One memo lives through all the steps and is never cleared here, so a kept position that no
    // longer fits the record or size would show up as a difference.
    ScratchReplayMemo memo(kDense, kStride);
    int size = 9;
    MoveList record;
    for (int step = 0; step < 3000; ++step) {
        const int what = roll(100);
        // An empty record always gets an entry, which keeps the branches below from calling
        // roll(0), whose range would run from 0 to -1.
        if (what < 40 || record.empty()) {
            // Points anywhere, occupied ones and passes included.
            record.push_back(roll(10) == 0 ? MovePoint{size + 2, size + 1} : MovePoint{1 + roll(size), 1 + roll(size)});
        } else if (what < 45) {
            // The new length is below the old one: from 5 entries, 0 to 4 remain.
            record.resize(static_cast<size_t>(roll(static_cast<int>(record.size()))));
        } else if (what < 50) {
            // The length stays the same here, so comparing record lengths would not reveal this
            // change to the memo.
            record[static_cast<size_t>(roll(static_cast<int>(record.size())))] = {1 + roll(size), 1 + roll(size)};
        } else if (what < 52) {
            static const int sizes[] = {9, 13, 19};
            // The record is kept, so the same entries must now give the position for another board
            // size.
            size = sizes[roll(3)];
        }
        // The + 1 lets the whole record be asked for: with 5 entries, roll(6) gives 0 to 5, and 0
        // means the empty board.
        const int count = roll(static_cast<int>(record.size()) + 1);
        BoardPlane plane, expectedPlane;
        StringList list, expectedList;
        memo.load(record, size, count, plane, &list);
        replayFromEmpty(record, size, count, expectedPlane, expectedList);
        ASSERT_EQ(plane, expectedPlane) << "step " << step << ", " << count << " of " << record.size();
        ASSERT_EQ(list, expectedList) << "step " << step << ", " << count << " of " << record.size();
    }
}

TEST(ReplayMemo, StepsAndGoingToTheEndMatchTheLiteralReplay) {
    ReplayMemo memo(kDense, kStride);
    GameModel fast(9);
    oracle::GameModel literal(9);
    oracle::ViewFlags fastFlags, literalFlags;
    workload::PointPicker picker(23);
    for (int step = 0; step < 1500; ++step) {
        const int what = picker.percent();
        const int entries = static_cast<int>(fast.moveList.size());
        const char* command = "";
        if (what < 55) {
            command = "click";
            // The point is picked from the fast model and played on both, which works because the
            // check after each step has shown the two equal.
            const MovePoint p = picker.pick(fast);
            playHumanMove(fast, fastFlags.conditionalChangeMode, p.column, p.row);
            oracle::humanClick(literal, literalFlags, 1, p.column, p.row);
        } else if (what < 60) {
            command = "conditional change";
            armConditionalChange(fast, fastFlags.conditionalChangeMode);
            oracle::onConditionalChange(literal, literalFlags);
        } else if (what < 80) {
            command = "replay from start";
            const int count = std::uniform_int_distribution<int>(0, entries)(picker.rng());
            // This flag hides the loop counter of the same name inside this branch only; the
            // failure message below still prints the counter.
            const bool step = picker.percent() < 70;
            memo.replayFromStart(fast, count, step ? ReplayKind::OneMoveStep : ReplayKind::Plain);
            oracle::replayFromStart(literal, count, step ? oracle::ReplayKind::OneMoveStep : oracle::ReplayKind::Plain);
        } else if (what < 90) {
            command = "to end";
            memo.goToEnd(fast);
            oracle::goToEnd(literal);
        } else if (what < 94) {
            command = "right click";
            const MovePoint p = picker.pick(fast);
            fast.rightClickRemoval(p.column, p.row, true);
            literal.rightClickRemoval(p.column, p.row, true);
        } else if (what < 97) {
            command = "pass";
            fast.onPass();
            literal.onPass();
        } else {
            command = "new game";
            // The memo is not told of the new game, so positions kept from the old record must not
            // come back in later replays.
            fast.clearGame();
            literal.clearGame();
        }
        // Stopping at the first difference names the command that caused it, before later commands
        // build on states that have parted.
        ASSERT_EQ(oracle::firstDifference(fast, literal), "") << "step " << step << " (" << command << ")";
    }
}

} // namespace
} // namespace quelda
