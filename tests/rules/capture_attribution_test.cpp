#include <gtest/gtest.h>

#include "rules/game_model.h"
#include "tests/support/diagram.h"
#include "tests/support/position_edit.h"

using namespace quelda;
using quelda::test::fromDiagram;
using quelda::test::toDiagram;
using Rows = std::vector<std::string>;

namespace {
void place(GameModel& g, int c, int r) { g.placeMove(c, r, false); }
} // namespace

TEST(Capture, CapturedStringsLeaveAllThreePlanesAndTheHolographicList) {
    GameModel g = fromDiagram({".OX......", "OX.......", "X........", ".........", ".........",
                               ".........", ".........", ".........", "........."},
                              10);
    test::editPosition(g, [](GamePosition& p) { p.captureCount = 0; });
    place(g, 1, 1);   // black fills its own last point while taking both white stones
    EXPECT_EQ(toDiagram(g), (Rows{"X.X......", ".X.......", "X........", ".........", ".........",
                                  ".........", ".........", ".........", "........."}));
    EXPECT_EQ(g.holoBoard().at(2, 1), kEmpty);
    EXPECT_EQ(g.baseBoard().at(1, 2), kEmpty);
    EXPECT_EQ(g.captureCount(), 2);
    EXPECT_EQ(findStringIndex(g.holoStrings(), {2, 1}), -1);
    EXPECT_EQ(findStringIndex(g.holoStrings(), {1, 2}), -1);
}

TEST(Capture, MoverStringWithoutLibertyAfterTheCapturesIsRemovedToo) {
    GameModel g = fromDiagram({".O.......", "O........", ".........", ".........", ".........",
                               ".........", ".........", ".........", "........."},
                              10);
    place(g, 1, 1);   // nothing to capture: the black stone itself goes
    EXPECT_EQ(g.displayBoard().at(1, 1), kEmpty);
    EXPECT_EQ(g.moveCount(), 11);
}

TEST(Capture, UnattributedMysticStringsAreNeverCapturedButAttributedOnesGoWithTheirString) {
    GameModel neutral = fromDiagram({"MO.", "O..", "..."});
    neutral.captureOnBase();
    EXPECT_EQ(neutral.displayBoard().at(1, 1), kMysticBase);

    // Black's corner string with one eye point, a mystic stone attributed to it; white fills the
    // eye and takes both, the holographic mystic string with them.
    GameModel g = fromDiagram({".XMO.....", "XXO......", "OO.......", ".........", ".........",
                               ".........", ".........", ".........", "........."},
                              11);
    ASSERT_EQ(g.displayBoard().at(3, 1), kDisplayMysticBlack);
    place(g, 1, 1);
    EXPECT_EQ(toDiagram(g)[0], "O..O.....");
    EXPECT_EQ(g.holoBoard().at(3, 1), kEmpty);
    EXPECT_EQ(findStringIndex(g.holoStrings(), {3, 1}), -1);
}

TEST(Attribution, MoreEyeStringsWinAndPlainStringsBreakATie) {
    // (5,1) touches black A (eye in the corner), white B (eye in the other corner) and black C.
    const Rows withPlainBlack{".XXXMOOO.", "XX..X..OO", ".........", ".........", ".........",
                              ".........", ".........", ".........", "........."};
    EXPECT_EQ(fromDiagram(withPlainBlack).displayBoard().at(5, 1), kDisplayMysticBlack);

    Rows tie = withPlainBlack;
    tie[1][4] = '.';
    GameModel t = fromDiagram(tie);
    EXPECT_EQ(t.displayBoard().at(5, 1), kMysticBase);
    EXPECT_EQ(t.baseBoard().at(5, 1), kMysticBase);

    // With no eye string around it a mystic stone stays neutral however many plain strings touch it.
    GameModel plain = fromDiagram({".........", "....X....", "...XMX...", "....X....", ".........",
                                   ".........", ".........", ".........", "........."});
    EXPECT_EQ(plain.displayBoard().at(5, 3), kMysticBase);

    // One white string with an eye and nothing else: white.
    GameModel white = fromDiagram({"...", ".MO", "..."});
    EXPECT_EQ(white.displayBoard().at(2, 2), kDisplayMysticWhite);
    EXPECT_EQ(white.baseBoard().at(2, 2), kWhite);
}

TEST(Attribution, EyeRegionRules) {
    auto eyeOf = [](const Rows& rows, MovePoint stone) {
        GameModel g = fromDiagram(rows);
        const int s = findStringIndex(g.holoStrings(), stone);
        return g.hasEyeRegion(g.holoStrings().at(s));
    };
    const Rows lone{".........", ".........", ".........", ".........", "....X....",
                    ".........", ".........", ".........", "........."};
    EXPECT_TRUE(eyeOf(lone, {5, 5})) << "the whole empty board touches only it";

    Rows two = lone;
    two[0][0] = 'X';
    EXPECT_FALSE(eyeOf(two, {5, 5})) << "a region touching two black strings counts for neither";

    // A corner point closed by the string and the edge, with another black string elsewhere.
    const Rows cornerEmpty{".X.......", "XX.......", ".........", ".........", "....X....",
                           ".........", ".........", ".........", "........."};
    EXPECT_TRUE(eyeOf(cornerEmpty, {2, 1}));
    Rows cornerWhite = cornerEmpty;
    cornerWhite[0][0] = 'O';
    EXPECT_FALSE(eyeOf(cornerWhite, {2, 1})) << "a region of white stones only never counts";

    // A 2 x 2 corner region: (1,1) is its only inner point.
    const Rows deep{"..X......", "..X......", "XXX......", ".........", "....X....",
                    ".........", ".........", ".........", "........."};
    Rows innerEmpty = deep;
    innerEmpty[0][1] = 'O';
    EXPECT_FALSE(eyeOf(innerEmpty, {3, 1})) << "an empty inner point spoils it";
    Rows innerWhite = deep;
    innerWhite[0][0] = 'O';
    EXPECT_TRUE(eyeOf(innerWhite, {3, 1})) << "every inner point a white stone";
}

// The eye search gives a region up as soon as it meets a second string of the colour; a string
// asked about later must not take the rest of that region for one of its own.
TEST(Attribution, ARegionGivenUpForOneStringCountsForNoneOfThem) {
    struct Case {
        const char* what;
        Rows rows;
        int display;   // of the mystic stone at (3, 1), between black A (2, 1) and black B (4, 1)
    };
    const Case cases[] = {
        {"the open board touches A and B: neither has an eye",
         {".XMX.....", ".........", ".........", ".........", ".........", ".........", ".........",
          ".........", "........."},
         kMysticBase},
        {"B closes a point of its own besides",
         {".XMX.X...", "...XXX...", ".........", ".........", ".........", ".........", ".........",
          ".........", "........."},
         kDisplayMysticBlack},
    };
    for (const Case& c : cases) EXPECT_EQ(fromDiagram(c.rows).displayBoard().at(3, 1), c.display) << c.what;
}

TEST(Placement, FirstMoveAndMysticMovesWriteTheCycleCodes) {
    GameModel g(9);
    place(g, 5, 5);
    EXPECT_EQ(g.moveCount(), 1);
    EXPECT_EQ(g.lastMoveLabel(), "黑");
    EXPECT_EQ(g.lastMoveCode(), "00");
    EXPECT_EQ(g.moveList(), (MoveList{{5, 5}}));
    EXPECT_TRUE(g.recordModified());
    EXPECT_EQ(g.holoStrings().size(), 1u);
    EXPECT_EQ(g.baseStrings().size(), 1u);

    GameModel m = fromDiagram(Rows(9, "........."), 9);
    place(m, 1, 1);   // move 10, nothing around it
    EXPECT_EQ(m.holoBoard().at(1, 1), kMysticHolo);
    EXPECT_EQ(m.baseBoard().at(1, 1), kMysticBase);
    EXPECT_EQ(m.displayBoard().at(1, 1), kMysticBase);
    EXPECT_EQ(m.lastMoveLabel(), "玄");

    GameModel changed = fromDiagram(Rows(9, "........."), 9);
    changed.placeMove(1, 1, true);
    EXPECT_EQ(changed.holoBoard().at(1, 1), kWhite);
    EXPECT_EQ(changed.lastMoveLabel(), "白");
}

TEST(Placement, NewMoveAfterSteppingBackDropsTheRestOfTheRecordAndOffBoardPointsChangeNothing) {
    GameModel g(9);
    test::editPosition(g, [](GamePosition& p) {
        p.moveList.assign(30, MovePoint{11, 10});
        p.moveCount = 20;
    });
    place(g, 3, 3);
    EXPECT_EQ(g.moveList().size(), 21u);
    EXPECT_EQ(g.moveList().back(), (MovePoint{3, 3}));

    GameModel before(9);
    GameModel after(9);
    after.placeMove(10, 3, false);
    after.placeMove(0, 0, false);
    EXPECT_EQ(after.moveCount(), 0);
    EXPECT_EQ(after.displayBoard(), before.displayBoard());
    EXPECT_TRUE(after.moveList().empty());
}

TEST(Placement, JoinedStringsBecomeOneStringAtTheEndOfBothLists) {
    GameModel g = fromDiagram({"X.X......", ".........", "....O....", ".........", ".........",
                               ".........", ".........", ".........", "........."},
                              10);
    place(g, 2, 1);
    EXPECT_EQ(g.holoStrings().back().points.size(), 3u);
    EXPECT_EQ(g.baseStrings().back().points.size(), 3u);
    EXPECT_EQ(g.holoStrings().size(), 2u);
}
