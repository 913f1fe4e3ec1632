/*
 * Checks how stones are grouped into strings, in what order the strings and their points are
 * listed, and how liberties are counted. Some tests add stones one at a time to the holographic
 * list, others read lists built from a diagram. The exact order is compared because later steps
 * depend on where a string stands in its list.
 */
#include <gtest/gtest.h>

#include "rules/game_model.h"
#include "tests/support/diagram.h"
#include "tests/support/position_edit.h"

using namespace quelda;
using quelda::test::fromDiagram;

namespace {
// The parentheses of this call keep the commas of a braced list from splitting the arguments of
// the test macros.
std::vector<MovePoint> pts(std::initializer_list<MovePoint> l) { return l; }

// Writes a stone and adds it the way placement does, without settling.
void put(GameModel& g, int c, int r, int value) {
    // The plane is written first because addStoneToStrings receives no colour and has to find the
    // stone there. The base and display planes are not touched.
    test::editPosition(g, [&](GamePosition& p) {
        p.holoBoard.set(c, r, value);
        addStoneToStrings(p.holoStrings, p.holoBoard, c, r);
    });
}
} // namespace

TEST(Strings, StoneWithoutEqualNeighbourStartsANewStringAtTheTail) {
    GameModel g(9);
    put(g, 3, 3, kBlack);
    put(g, 5, 5, kWhite);
    put(g, 3, 4, kWhite);   // touches black (3,3) only
    ASSERT_EQ(g.holoStrings().size(), 3u);
    EXPECT_EQ(g.holoStrings().back().points, pts({{3, 4}}));
}

TEST(Strings, JoinsFirstNeighbourInLeftRightUpDownOrderAndMergedStringEndsTheList) {
    GameModel g(9);
    put(g, 2, 5, kBlack);    // left string
    put(g, 4, 5, kBlack);    // right string
    put(g, 7, 7, kWhite);
    // The new stone joins the left string first, then the right string's point is appended, giving
    // (2,5), (3,5), (4,5). The merged string goes to the tail, which leaves white (7,7) in front
    // although it was placed later than both.
    put(g, 3, 5, kBlack);    // between left and right
    ASSERT_EQ(g.holoStrings().size(), 2u);
    EXPECT_EQ(g.holoStrings()[0].points, pts({{7, 7}}));
    EXPECT_EQ(g.holoStrings()[1].points, pts({{2, 5}, {3, 5}, {4, 5}}));

    GameModel v(9);
    put(v, 5, 4, kWhite);    // up
    put(v, 5, 6, kWhite);    // down
    put(v, 5, 5, kWhite);
    ASSERT_EQ(v.holoStrings().size(), 1u);
    EXPECT_EQ(v.holoStrings()[0].points, pts({{5, 4}, {5, 5}, {5, 6}}));
}

TEST(Strings, MysticStoneConnectsOnlyWithMysticStonesOnTheHolographicBoard) {
    GameModel g = fromDiagram({".........", ".........", ".........", ".........", "...XMX...",
                               ".........", ".........", ".........", "........."});
    // The mystic stone has its own code on this plane, so it separates the two black stones.
    EXPECT_EQ(g.holoStrings().size(), 3u);
}

TEST(Strings, RebuildJoinsMysticStoneAttributedToBlackWithBlackStrings) {
    // The lone black stone has the whole empty board as its eye region.
    GameModel g = fromDiagram({".........", ".........", ".........", ".........", "...XM....",
                               ".........", ".........", ".........", "........."});
    EXPECT_EQ(g.baseBoard().at(5, 5), kBlack);
    EXPECT_EQ(g.displayBoard().at(5, 5), kDisplayMysticBlack);
    ASSERT_EQ(g.baseStrings().size(), 1u);
    EXPECT_EQ(g.baseStrings()[0].points.size(), 2u);
}

TEST(Strings, RebuildOrdersStringsByTheScanPositionOfTheirLastStone) {
    GameModel g = fromDiagram({"X..", "..O", ".X."});
    // Column-major scan: X(1,1) then X(2,3) then O(3,2).
    ASSERT_EQ(g.baseStrings().size(), 3u);
    EXPECT_EQ(g.baseStrings()[0].points, pts({{1, 1}}));
    // Reading row by row would put white (3,2) before this stone.
    EXPECT_EQ(g.baseStrings()[1].points, pts({{2, 3}}));
    EXPECT_EQ(g.baseStrings()[2].points, pts({{3, 2}}));
}

TEST(Strings, LibertiesCountEachEmptyPointOnceAndTheRimNever) {
    GameModel l = fromDiagram({".........", ".XX......", ".X.......", ".........", ".........",
                               ".........", ".........", ".........", "........."});
    // L of three stones: (2,2),(3,2),(2,3); the corner point (3,3) touches two of them.
    ASSERT_EQ(l.baseStrings().size(), 1u);
    // Adding up the free neighbours of each stone gives 8, as (3,3) is met from (3,2) and from
    // (2,3); counted once, the total is 7.
    EXPECT_EQ(countLiberties(l.baseBoard(), l.baseStrings()[0]), 7);

    GameModel corner = fromDiagram({".........", ".........", ".........", ".........", ".........",
                                    ".........", ".........", ".........", "........X"});
    // The other two neighbours of (9,9) are rim points, leaving (8,9) and (9,8).
    EXPECT_EQ(countLiberties(corner.baseBoard(), corner.baseStrings()[0]), 2);
}

TEST(Strings, MoveToTail) {
    // Kept as a separate list, since the model built here is a temporary that ends with this
    // statement. It starts as (1,1), (2,1), (3,3), so moving (1,1) to the tail is a visible
    // change.
    StringList list = fromDiagram({"XO.", "...", "..X"}).baseStrings();
    moveStringToTail(list, 1, 1);
    EXPECT_EQ(list.back().points, pts({{1, 1}}));
    moveStringToTail(list, 2, 2);   // empty point: unchanged
    EXPECT_EQ(list.back().points, pts({{1, 1}}));
}
