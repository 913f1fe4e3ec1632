// Navigation rebuilds positions by replaying the record.

#include <gtest/gtest.h>

#include <random>

#include "record/navigation.h"
#include "rules/move_flow.h"
#include "tests/record/position_snapshot.h"
#include "tests/support/position_edit.h"

namespace quelda {
namespace {

GameModel gameWithRecord(int size, MoveList moves) {
    GameModel game(size);
    game.clearGame();
    game.replaceRecord(std::move(moves));
    return game;
}

// The first eight moves leave room for the cases below: black (2,1) next to white (1,1) in the
// corner, whose last liberty is (1,2); the rest is far away.
const MoveList kCornerOpening = {{2, 1}, {1, 1}, {5, 5}, {6, 6}, {5, 7}, {7, 7}, {3, 5}, {7, 3}};

TEST(Navigation, ReplayReproducesEveryPositionOfAPlayedGame) {
    // A long game of accepted clicks, crowded into one corner of the 9 x 9 board so that
    // captures, mystic stones and their attribution all come up.
    GameModel game(9);
    game.clearGame();
    std::vector<PositionSnapshot> played{snapshotOf(game)};
    unsigned seed = 12345;
    for (int attempt = 0; attempt < 4000 && game.moveCount() < 45; ++attempt) {
        seed = seed * 1103515245u + 12345u;
        const int column = 1 + static_cast<int>((seed >> 16) % 6);
        const int row = 1 + static_cast<int>((seed >> 8) % 6);
        if (playHumanMove(game, false, column, row).outcome == ClickOutcome::Accepted)
            played.push_back(snapshotOf(game));
    }
    ASSERT_EQ(game.moveCount(), 45);
    // The game must hold what makes replay hard: captures and attributed mystic stones.
    auto stones = [](const BoardPlane& p) {
        return std::count_if(p.cells().begin(), p.cells().end(), [](int v) { return v != 0 && v != kRim; });
    };
    auto attributed = [](const BoardPlane& p) {
        return std::count_if(p.cells().begin(), p.cells().end(),
                             [](int v) { return v == kDisplayMysticBlack || v == kDisplayMysticWhite; });
    };
    ASSERT_LT(stones(game.holoBoard()), 45);
    ASSERT_GT(attributed(game.displayBoard()), 0);
    game.setRecordModified(false);

    auto expectPlayedPosition = [&](const char* how) {
        SCOPED_TRACE(testing::Message() << how << " to " << game.moveCount());
        const PositionSnapshot& want = played.at(game.moveCount());
        EXPECT_EQ(picture(game.displayBoard(), 9), picture(want.display, 9));
        EXPECT_EQ(game.holoBoard(), want.holo);
        EXPECT_EQ(game.baseBoard(), want.base);
        EXPECT_EQ(game.displayBoard(), want.display);
        // The click flow's attribute-change test rebuilds the lists in board order, so only
        // their content, not their order, is comparable with play.
        EXPECT_EQ(stringSets(game.holoStrings()), stringSets(want.holoStrings));
        EXPECT_EQ(stringSets(game.baseStrings()), stringSets(want.baseStrings));
        EXPECT_EQ(checkConsistency(game), "");
        if (game.moveCount() > 0) {
            EXPECT_EQ(game.lastMoveLabel(), want.label);
            EXPECT_EQ(game.lastMoveCode(), want.code);
        }
    };
    const MoveList record = game.moveList();
    while (game.moveCount() > 0) {
        stepBack(game);
        expectPlayedPosition("back");
    }
    while (game.moveCount() < 45) {
        stepForward(game);
        expectPlayedPosition("forward");
    }
    goToStart(game);
    goToEnd(game);
    expectPlayedPosition("start then end");
    EXPECT_EQ(game.moveList(), record);
    EXPECT_FALSE(game.recordModified());
}

TEST(Navigation, BackThenForwardRestoresThePositionExactly) {
    GameModel game = gameWithRecord(9, kCornerOpening);
    game.appendToRecord({{1, 2}, {9, 9}, {11, 10}, {4, 4}});
    for (int target = 1; target <= static_cast<int>(game.moveList().size()); ++target) {
        replayFromStart(game, target, ReplayKind::OneMoveStep);
        const PositionSnapshot before = snapshotOf(game);
        stepBack(game);
        EXPECT_EQ(game.moveCount(), target - 1);
        stepForward(game);
        EXPECT_EQ(snapshotOf(game), before) << "at " << target;
    }
}

TEST(Navigation, EndingsNineAndZeroBecomeColoursOnlyWhereTheyTightenACapture) {
    struct Case {
        const char* name;
        MoveList tail;        // moves 9 and on after the corner opening
        int holo;             // what the last move became on the holographic board
        const char* label;
        const char* corner;   // display columns 1 and 2 of rows 1 and 2 afterwards
    };
    const Case cases[] = {
        {"9 on the last liberty of white", {{1, 2}}, kBlack, kLabelBlack, ".X|X."},
        {"9 away from any string", {{9, 9}}, kMysticHolo, kLabelMystic, "OX|.."},
        {"0 next to black with two liberties", {{9, 9}, {3, 1}}, kMysticHolo, kLabelMystic,
         "OX|.."},
        {"0 on the last liberty of its own side's string", {{9, 9}, {1, 2}}, kWhite, kLabelWhite,
         "OX|O."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveList record = kCornerOpening;
        record.insert(record.end(), c.tail.begin(), c.tail.end());
        GameModel game = gameWithRecord(9, record);
        goToEnd(game);
        EXPECT_EQ(game.holoBoard().at(record.back()), c.holo);
        EXPECT_EQ(game.lastMoveLabel(), c.label);
        const std::string board = picture(game.displayBoard(), 9);
        EXPECT_EQ(board.substr(0, 2) + "|" + board.substr(10, 2), c.corner);
        EXPECT_EQ(checkConsistency(game), "");
    }
}

TEST(Navigation, ConditionallyChangedStoneComesBackAsPlayedOnlyWhenItTightened) {
    struct Case {
        MovePoint ninth;
        int replayedHolo;
    };
    for (const Case c : {Case{{1, 2}, kBlack}, Case{{9, 9}, kMysticHolo}}) {
        SCOPED_TRACE(c.ninth.column);
        GameModel game(9);
        game.clearGame();
        for (const MovePoint p : kCornerOpening) game.placeMove(p.column, p.row, false);
        game.placeMove(c.ninth.column, c.ninth.row, true);   // the armed change: a black stone in play
        ASSERT_EQ(game.holoBoard().at(c.ninth), kBlack);

        stepBack(game);
        stepForward(game);
        EXPECT_EQ(game.holoBoard().at(c.ninth), c.replayedHolo);
        EXPECT_EQ(checkConsistency(game), "");
    }
}

TEST(Navigation, OneMoveStepsRecomputeChangePermittedFromEightsAndNines) {
    // Move 8 (2,2) leaves black (1,1)-(1,2) with its last liberty (1,3); move 9 touches nothing;
    // move 18 is a pass.
    GameModel game = gameWithRecord(
        9, {{1, 1}, {2, 1}, {1, 2}, {9, 9}, {5, 5}, {9, 7}, {5, 6}, {2, 2}, {7, 7}, {3, 3},
            {4, 4}, {4, 5}, {4, 6}, {4, 7}, {4, 8}, {3, 8}, {3, 7}, {11, 10}, {8, 1}, {8, 2}});
    enum Action { Forward, Back, Start, End };
    struct Step {
        const char* what;
        Action action;
        int times;
        int preset;
        int moveCountAfter;
        int permissionAfter;
    };
    const Step steps[] = {
        {"no move ending in 8 or 9 yet", Forward, 7, 1, 7, 1},
        {"from move 8", Forward, 1, 0, 8, 1},
        {"from move 9", Forward, 1, 1, 9, 0},
        {"still from move 9", Forward, 1, 1, 10, 0},
        {"back, still from move 9", Back, 1, 1, 9, 0},
        {"back, from move 8", Back, 1, 0, 8, 1},
        {"back before move 8 keeps it", Back, 1, 0, 7, 0},
        {"going to the end keeps it", End, 1, 1, 20, 1},
        {"back: the pass at 18 and move 19 leave no atari", Back, 2, 1, 18, 0},
        {"going to the start keeps it", Start, 1, 1, 0, 1},
        {"disabled back keeps it", Back, 1, 0, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        test::editPosition(game, [&](GamePosition& p) { p.changePermitted = s.preset; });
        for (int i = 0; i < s.times; ++i) {
            switch (s.action) {
            case Forward: stepForward(game); break;
            case Back: stepBack(game); break;
            case Start: goToStart(game); break;
            case End: goToEnd(game); break;
            }
        }
        EXPECT_EQ(game.moveCount(), s.moveCountAfter);
        EXPECT_EQ(game.changePermitted(), s.permissionAfter);
    }
}

TEST(Navigation, APassEndingInEightWithdrawsThePermission) {
    MoveList record = kCornerOpening;
    record.back() = {11, 10};
    GameModel game = gameWithRecord(9, record);
    replayFromStart(game, 7, ReplayKind::Plain);
    test::editPosition(game, [](GamePosition& p) { p.changePermitted = 1; });
    stepForward(game);
    EXPECT_EQ(game.changePermitted(), 0);
    EXPECT_EQ(game.lastMoveLabel(), kLabelWhite);
    EXPECT_EQ(game.lastMoveCode(), "6e");
    EXPECT_EQ(game.displayBoard().at(11, 10), kRim);
}

TEST(Navigation, EntriesOffTheBoardReplayAsPassesAndTouchNothingOutsideIt) {
    // A 19 x 19 record, a pass of its own and values from nowhere, replayed on 9 x 9.
    const MoveList record = {{4, 4}, {15, 3}, {5, 5}, {21, 20}, {9, 9}, {-200, 100000},
                             {10, 9}, {9, 10}, {19, 19}, {21, 21}, {6, 6}, {11, 11}};
    GameModel game = gameWithRecord(9, record);
    goToEnd(game);
    for (int step = 0; step < 3; ++step) stepBack(game);
    stepForward(game);
    goToEnd(game);
    EXPECT_TRUE(rimIntact(game.displayBoard(), 9));
    EXPECT_TRUE(rimIntact(game.holoBoard(), 9));
    EXPECT_TRUE(rimIntact(game.baseBoard(), 9));
    EXPECT_EQ(checkConsistency(game), "");
    EXPECT_EQ(game.lastMoveLabel(), kLabelWhite);   // move 12, the pass series point (11, 11)
    EXPECT_EQ(game.lastMoveCode(), "6f");
    EXPECT_EQ(picture(game.holoBoard(), 9),
              ".........\n"
              ".........\n"
              ".........\n"
              "...X.....\n"
              "....X....\n"
              ".....X...\n"
              ".........\n"
              ".........\n"
              "........X\n");

    replayFromStart(game, 6, ReplayKind::OneMoveStep);
    EXPECT_EQ(game.lastMoveCode(), "??");   // neither char is printable
    EXPECT_EQ(game.lastMoveLabel(), kLabelWhite);
}

TEST(Navigation, RemovedStringsComeBackAndAMoveOnTheirPointTakesThemOffAgain) {
    GameModel game(9);
    game.clearGame();
    // Black string (3,3)-(3,4); white (7,7); black (5,5).
    for (const MovePoint p : MoveList{{3, 3}, {7, 7}, {3, 4}, {7, 8}, {5, 5}})
        game.placeMove(p.column, p.row, false);
    game.rightClickRemoval(3, 3, true);
    ASSERT_EQ(game.holoBoard().at(3, 4), kEmpty);
    game.placeMove(3, 4, false);   // move 6, white, on a point of the removed string
    const PositionSnapshot played = snapshotOf(game);

    stepBack(game);
    EXPECT_EQ(game.holoBoard().at(3, 3), kBlack);   // the removed string is back
    EXPECT_EQ(checkConsistency(game), "");
    stepForward(game);
    EXPECT_EQ(checkConsistency(game), "");
    EXPECT_EQ(picture(game.holoBoard(), 9), picture(played.holo, 9));
    EXPECT_EQ(game.baseBoard(), played.base);
    EXPECT_EQ(game.displayBoard(), played.display);
    EXPECT_EQ(stringSets(game.holoStrings()), stringSets(played.holoStrings));
    EXPECT_EQ(stringSets(game.baseStrings()), stringSets(played.baseStrings));
}

TEST(Navigation, DisabledStepsChangeNothing) {
    GameModel game = gameWithRecord(9, {{3, 3}, {4, 4}});
    test::editPosition(game, [](GamePosition& p) { p.lastMoveLabel = "x"; });
    stepBack(game);
    EXPECT_EQ(game.lastMoveLabel(), "x");
    goToEnd(game);
    const PositionSnapshot atEnd = snapshotOf(game);
    stepForward(game);
    goToEnd(game);
    EXPECT_EQ(snapshotOf(game), atEnd);
}

} // namespace
} // namespace quelda

namespace quelda {
namespace {

// Between two moves the base list is kept as the recipe that gives it, and written out when
// somebody reads it; the next capture pass then runs on the written list instead of asking the
// strings around the stone. Random records crowd the board so that captures of several strings
// at once and strings recoloured without a liberty come up on every size.
TEST(Navigation, AReplayGoesTheSameWayWhetherTheBaseListIsReadAfterEveryEntryOrNot) {
    struct Case {
        int size;
        int entries;
        int passesPerMille;   // entries off the board
        unsigned seed;
    };
    const Case cases[] = {{9, 3000, 50, 1}, {13, 3000, 20, 2}, {19, 3000, 0, 3}, {19, 2000, 10, 4}};
    for (const Case& c : cases) {
        std::mt19937 draw(c.seed);
        std::uniform_int_distribution<int> point(1, c.size), perMille(0, 999);
        MoveList record;
        for (int i = 0; i < c.entries; ++i)
            record.push_back(perMille(draw) < c.passesPerMille ? MovePoint{c.size + 2, c.size + 1}
                                                               : MovePoint{point(draw), point(draw)});
        GameModel read(c.size), unread(c.size);
        read.replaceRecord(record);
        unread.replaceRecord(record);
        for (int i = 0; i < c.entries; ++i) {
            // Both kinds of replay, seven entries at a time.
            const ReplayKind kind = (i / 7) % 2 ? ReplayKind::OneMoveStep : ReplayKind::Plain;
            replayEntry(read, i, kind);
            (void)read.baseStrings();
            replayEntry(unread, i, kind);
            if (i % 500 == 499 || i + 1 == c.entries) {
                ASSERT_TRUE(read.position() == unread.position()) << c.size << " x " << c.size << ", entry " << i;
            }
        }
    }
}

} // namespace
} // namespace quelda
