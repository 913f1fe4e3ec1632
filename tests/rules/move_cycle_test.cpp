/*
 * Checks the ten-move cycle that fixes the side, the plane codes and the label of each move
 * number, and the two-character text for a point. Move numbers ending in 9 and 0 are mystic; among
 * the others, odd is black and even is white.
 */
#include <gtest/gtest.h>

#include "rules/move_cycle.h"

using namespace quelda;

TEST(MoveCycle, TenMoveCycleDecidesKindAndCodes) {
    struct Case { int n; int side; int display, holo, base; const char* label; };
    const Case cases[] = {
        {1, 1, 1, 1, 1, "黑"},   {2, -1, -1, -1, -1, "白"}, {7, 1, 1, 1, 1, "黑"},
        {8, -1, -1, -1, -1, "白"}, {9, 2, 2, 7, 2, "玄"},   {10, 2, 2, 7, 2, "玄"},
        {11, 1, 1, 1, 1, "黑"},  {19, 2, 2, 7, 2, "玄"},    {20, 2, 2, 7, 2, "玄"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(sideCode(c.n), c.side);
        const CycleCodes codes = cycleCodes(c.n, false);
        EXPECT_EQ(codes.display, c.display);
        EXPECT_EQ(codes.holo, c.holo);
        EXPECT_EQ(codes.base, c.base);
        EXPECT_STREQ(codes.label, c.label);
    }
}

TEST(MoveCycle, ConditionalChangeTurnsMysticTurnsIntoOwnColourButKeepsSideCode) {
    // An armed change gives 19 black's codes and 20 white's.
    const CycleCodes at19 = cycleCodes(19, true);
    EXPECT_EQ(at19.display, 1);
    EXPECT_EQ(at19.holo, 1);
    EXPECT_STREQ(at19.label, "黑");
    const CycleCodes at20 = cycleCodes(20, true);
    EXPECT_EQ(at20.base, -1);
    EXPECT_STREQ(at20.label, "白");
    // sideCode takes no armed flag, so 19 stays 2 even when its stone would be black.
    EXPECT_EQ(sideCode(19), 2);
    EXPECT_EQ(cycleCodes(18, true).display, -1);   // other endings unaffected
}

TEST(MoveCycle, PointCodesCountFromTheCentre) {
    struct Case { int n, c, r; const char* code; };
    // The column comes first, then the row. Left of the centre and below it are letters, right and
    // above are digits: on 9 lines the centre is 5, so (1,9) is four left and four down, "dd".
    // Past 9 the digits run on through the character set, so 11 gives ';'. The extreme integers
    // check that distances far outside the range still give '?'.
    const Case cases[] = {
        {19, 1, 1, "i9"}, {19, 10, 10, "00"}, {19, 19, 19, "9i"}, {13, 1, 1, "f6"},
        {13, 7, 7, "00"}, {9, 1, 1, "d4"},    {9, 5, 5, "00"},    {9, 9, 9, "4d"},
        {9, 1, 9, "dd"},
        // pass points run past the board's digits and letters
        {19, 21, 20, ";j"}, {19, 21, 21, ";k"}, {13, 15, 14, "8g"}, {13, 15, 15, "8h"},
        {9, 11, 10, "6e"}, {9, 11, 11, "6f"},
        // foreign entries: anything unprintable shows as '?'
        {9, 200, 5, "?0"}, {9, -2147483647 - 1, 2147483647, "??"},
    };
    for (const Case& c : cases) EXPECT_EQ(pointCode(c.n, c.c, c.r), c.code) << c.n << " " << c.c << "," << c.r;
}
