#include <gtest/gtest.h>

#include "rules/area_count.h"
#include "tests/support/diagram.h"

using namespace quelda;
using quelda::test::fromDiagram;
using quelda::test::toDiagram;
using Rows = std::vector<std::string>;

namespace {

// Owners as a diagram: x black, o white, . nobody.
Rows ownersDiagram(const BoardPlane& owners, int n) {
    Rows rows;
    for (int r = 1; r <= n; ++r) {
        std::string row;
        for (int c = 1; c <= n; ++c) row += owners.at(c, r) == kBlack ? 'x' : owners.at(c, r) == kWhite ? 'o' : '.';
        rows.push_back(row);
    }
    return rows;
}

struct CountCase {
    const char* name;
    Rows position;   // the rules attribute the mystic stones
    Rows shown;      // the attribution the case rests on (B/W attributed, M nobody's)
    Rows owners;
    AreaCount count;
};

} // namespace

TEST(AreaCount, CountsStonesAndRegionsBorderedByOneColour) {
    const CountCase cases[] = {
        {"empty board", {"...", "...", "..."}, {"...", "...", "..."}, {"...", "...", "..."}, {0, 0, 9}},
        {"full board, a mystic stone of nobody's among them",
         {"XXX", "XMO", "OOO"}, {"XXX", "XMO", "OOO"}, {"xxx", "x.o", "ooo"}, {4, 4, 1}},
        {"mystic stone attributed to white counts for white",
         {"...", ".MO", "..."}, {"...", ".WO", "..."}, {"ooo", "ooo", "ooo"}, {0, 9, 0}},
        {"mystic stones attributed to black decide a region alone and share one with white",
         {".XM..", "XXM..", "MMMMM", ".....", "..O.."},
         {".XB..", "XXB..", "BBBBB", ".....", "..O.."},
         {"xxxxx", "xxxxx", "xxxxx", ".....", "..o.."}, {15, 1, 9}},
        {"nobody's mystic stone inside a region does not spoil it",
         {"..X..", "..X..", "M.X..", "..X..", "..X.."},
         {"..X..", "..X..", "M.X..", "..X..", "..X.."},
         {"xxxxx", "xxxxx", ".xxxx", "xxxxx", "xxxxx"}, {24, 0, 1}},
        {"a region bordered only by nobody's mystic stones and the edge counts for nobody",
         {".M...", "M....", ".....", ".....", "....X"},
         {".M...", "M....", ".....", ".....", "....X"},
         {"..xxx", ".xxxx", "xxxxx", "xxxxx", "xxxxx"}, {22, 0, 3}},
        {"a region bordered by both colours counts for nobody",
         {".X.O.", ".X.O.", ".X.O.", ".X.O.", ".X.O."},
         {".X.O.", ".X.O.", ".X.O.", ".X.O.", ".X.O."},
         {"xx.oo", "xx.oo", "xx.oo", "xx.oo", "xx.oo"}, {10, 10, 5}},
        {"liberties shared by a black and a white string stay neutral",
         {"X.O..", "X.O..", "XXOOO", ".....", "....."},
         {"X.O..", "X.O..", "XXOOO", ".....", "....."},
         {"x.ooo", "x.ooo", "xxooo", ".....", "....."}, {4, 9, 12}},
        {"a dead stone stays on the board and counts",
         {".....", ".XXX.", ".XOX.", ".XXX.", "....."},
         {".....", ".XXX.", ".XOX.", ".XXX.", "....."},
         {"xxxxx", "xxxxx", "xxoxx", "xxxxx", "xxxxx"}, {24, 1, 0}},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GameModel game = fromDiagram(c.position);
        ASSERT_EQ(toDiagram(game), c.shown);
        BoardPlane owners;
        const AreaCount count = countArea(game.baseBoard(), game.boardSize(), &owners);
        EXPECT_EQ(ownersDiagram(owners, game.boardSize()), c.owners);
        EXPECT_EQ(count.black, c.count.black);
        EXPECT_EQ(count.white, c.count.white);
        EXPECT_EQ(count.neutral, c.count.neutral);
        EXPECT_EQ(owners.at(0, 1), kRim);
        EXPECT_EQ(owners.at(game.boardSize() + 1, 1), kRim);
    }
}

TEST(AreaCount, ReadsOnlyThePointsOfTheBoardSizeAndSurvivesAnyPlane) {
    // Stones beyond the size (a larger board's plane) are not counted; a size the grid cannot
    // hold with its rim is read no further than the grid.
    BoardPlane plane;
    plane.resetForBoard(19);
    plane.set(12, 12, kBlack);
    plane.set(1, 1, kWhite);
    const AreaCount nine = countArea(plane, 9);
    EXPECT_EQ(nine.white, 81);
    EXPECT_EQ(nine.black, 0);

    // Codes that are neither a colour nor empty (nobody's stones to the count) everywhere, the
    // rim included, but for a white stone at (1, 1), a black one at (2, 1) and the empty (2, 2)
    // that only black borders. Black stones on the rim of the largest board must not count.
    BoardPlane junk;
    for (int c = 0; c < kGridSize; ++c)
        for (int r = 0; r < kGridSize; ++r) junk.set(c, r, (c * 7 + r * 3) % 4 + 2);
    junk.set(1, 1, kWhite);
    junk.set(2, 1, kBlack);
    junk.set(2, 2, kEmpty);
    junk.set(kGridSize - 1, 3, kBlack);
    junk.set(5, kGridSize - 1, kBlack);
    junk.set(kGridSize - 1, kGridSize - 1, kBlack);
    const struct {
        int size;
        AreaCount count;
    } cases[] = {
        {-3, {0, 0, 0}},
        {0, {0, 0, 0}},
        {1, {0, 1, 0}},
        {2, {2, 1, 1}},
        {9, {2, 1, 78}},
        {25, {2, 1, 397}},     // read as the largest board the grid holds, 20 lines
        {1000, {2, 1, 397}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const AreaCount count = countArea(junk, c.size);
        EXPECT_EQ(count.black, c.count.black);
        EXPECT_EQ(count.white, c.count.white);
        EXPECT_EQ(count.neutral, c.count.neutral);
    }
}
