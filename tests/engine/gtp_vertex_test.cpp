// Vertex conversion (the skipped letter I, rows counted from the bottom) and reading genmove
// replies.

#include <gtest/gtest.h>

#include "engine/gtp_reply.h"
#include "engine/gtp_vertex.h"

namespace quelda {
namespace {

// Checks the mapping between column and row, with row 1 at the top, and vertex text in both
// directions, then how a genmove reply is sorted into a point, a pass or one of two failures.
// Fixed tables pin known pairs, and a sweep of three board sizes shows that the two conversions
// undo each other.
struct VertexCase {
    int column, row, size;
    const char* vertex;
};

// The number is size - row + 1, so row 7 on size 9 gives 3. Columns from 9 on shift by one letter:
// 9 is J, 19 is T.
const VertexCase kVertices[] = {
    {9, 1, 19, "J19"},  {8, 19, 19, "H1"}, {3, 7, 9, "C3"},    {1, 1, 9, "A9"},
    {9, 9, 9, "J1"},    {19, 19, 19, "T1"}, {13, 1, 13, "N13"}, {1, 19, 19, "A1"},
};

TEST(GtpVertex, ConvertsBothWays) {
    for (const VertexCase& c : kVertices) {
        SCOPED_TRACE(c.vertex);
        EXPECT_EQ(toVertex(c.column, c.row, c.size), c.vertex);
        const auto parsed = parseVertex(c.vertex, c.size);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, (MovePoint{c.column, c.row}));
    }
}

TEST(GtpVertex, EveryPointRoundTripsOnEverySize) {
    for (int size : {9, 13, 19})
        for (int column = 1; column <= size; ++column)
            for (int row = 1; row <= size; ++row) {
                const std::string vertex = toVertex(column, row, size);
                ASSERT_EQ(vertex.find('I'), std::string::npos) << vertex;
                // An empty optional never equals a point, so a failed parse fails here too.
                EXPECT_EQ(parseVertex(vertex, size), (MovePoint{column, row})) << vertex;
            }
}

TEST(GtpVertex, ReadsLowerCaseAndSurroundingBlanks) {
    EXPECT_EQ(parseVertex("  j19\r\n", 19), (MovePoint{9, 1}));
}

TEST(GtpVertex, RejectsWhatNamesNoPointOfTheBoard) {
    // K, O and U are columns 10, 14 and 20, each one past its board. The long number exceeds a
    // 32-bit int. The last literal is split because the hex escape would otherwise swallow the
    // digit 1.
    const std::pair<const char*, int> unreadable[] = {
        {"", 9},     {"C", 9},    {"3", 9},     {"I5", 19},  {"i5", 19},   {"Z0", 19},
        {"A0", 9},   {"A10", 9},  {"K1", 9},    {"U1", 19},  {"O1", 13},  {"T20", 19},  {"A-1", 9},
        {"A+1", 9},  {"AB", 9},   {"A1x", 9},   {"A 1", 9},  {"A99999999999", 19},
        {"@1", 9},   {"\xC3\x81" "1", 9}, {"C3", 0}, {"C3", -9},
    };
    for (const auto& [text, size] : unreadable)
        EXPECT_FALSE(parseVertex(text, size).has_value()) << '"' << text << "\" on " << size;
}

TEST(GtpVertex, PointsOffTheEngineBoardHaveNoVertex) {
    EXPECT_EQ(toVertex(10, 1, 9), "");
    EXPECT_EQ(toVertex(1, 0, 9), "");
    EXPECT_EQ(toVertex(0, 5, 19), "");
    EXPECT_EQ(toVertex(15, 15, 9), "");
}

struct ReplyCase {
    const char* reply;
    int size;
    GenmoveAnswer::Kind kind;
    MovePoint point;
};

TEST(GenmoveReply, ReadsPointPassAndNonAnswers) {
    using K = GenmoveAnswer::Kind;
    // A resignation counts as a pass. A reply starting with "=" but naming no point of the board
    // is Unreadable, while one starting with "?" is NoAnswer.
    const ReplyCase cases[] = {
        {"= C3\n\n", 9, K::Point, {3, 7}},
        {"= C3\r\n\r\n", 9, K::Point, {3, 7}},
        {"=C3\n\n", 9, K::Point, {3, 7}},
        {"= J19\n\n", 19, K::Point, {9, 1}},
        {"= PASS\n\n", 9, K::Pass, {}},
        {"= pass\r\n\r\n", 9, K::Pass, {}},
        {"= resign\n\n", 9, K::Pass, {}},
        {"? illegal move\n\n", 9, K::NoAnswer, {}},
        {"?? \x01 what\n\n", 9, K::NoAnswer, {}},
        {"= Z0\n\n", 9, K::Unreadable, {}},
        {"= C10\n\n", 9, K::Unreadable, {}},
        {"=\n\n", 9, K::Unreadable, {}},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.reply)));
        const GenmoveAnswer answer = readGenmoveAnswer(c.reply, c.size);
        EXPECT_EQ(answer.kind, c.kind);
        // The other kinds carry no point to compare; their table entry is only a filler.
        if (c.kind == K::Point) {
            EXPECT_EQ(answer.point, c.point);
        }
    }
}

} // namespace
} // namespace quelda
