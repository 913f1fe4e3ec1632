// The board a record opens on: the current one when the record fits it, else the smallest that
// holds every entry as a point or a pass point, else the current one.

#include <gtest/gtest.h>

#include "record/record_board_size.h"

namespace quelda {
namespace {

struct Case {
    const char* what;
    MoveList moves;
    int currentSize;
    int expected;
};

const Case kCases[] = {
    {"empty record", {}, 13, 13},
    {"9-line moves on 9", {{1, 1}, {9, 9}, {5, 5}}, 9, 9},
    {"9-line moves stay on 19", {{1, 1}, {9, 9}}, 19, 19},
    {"9-line passes fit 9", {{5, 5}, {11, 10}, {11, 11}}, 9, 9},
    {"one point on line 10 needs 13", {{5, 5}, {10, 3}}, 9, 13},
    {"13-line corner", {{13, 13}}, 9, 13},
    {"13-line passes are no 9-line entries", {{3, 3}, {15, 14}, {15, 15}}, 9, 13},
    {"line 14 needs 19", {{14, 1}}, 9, 19},
    {"19-line pass on a 13-line board", {{3, 3}, {21, 20}}, 13, 19},
    {"19-line record on 9", {{4, 4}, {16, 16}, {19, 19}, {21, 21}}, 9, 19},
    {"smallest fit from 19 downwards is not taken", {{10, 10}}, 19, 19},
    {"a 13-line pass is a point of 19", {{15, 14}}, 19, 19},
    {"column 0 fits nothing", {{0, 0}, {16, 16}}, 9, 9},
    {"row 20 off the pass points fits nothing", {{3, 20}}, 13, 13},
    {"negative entry fits nothing", {{-1, 5}}, 9, 9},
    {"a 9-line pass is a point of 13", {{11, 10}, {12, 12}}, 9, 13},
};

TEST(RecordBoardSize, RecordOpensOnTheSmallestBoardThatHoldsEveryEntry) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(boardSizeForRecord(c.moves, c.currentSize), c.expected);
    }
}

} // namespace
} // namespace quelda
