// The .dvk record format, both directions, including damaged files.

#include <gtest/gtest.h>

#include "record/record_file.h"

namespace quelda {
namespace {

// Checks encodeRecord and decodeRecord against hand-written bytes, so a change to either side of
// the format shows up even if the two still agree with each other. A file is a little-endian entry
// count followed by eight bytes per entry, column then row, each a 32-bit integer. This fixture
// serves the plain round trip and, cut short, the table of damaged files. Decoding is judged by
// its status together with the entries it kept.
const Bytes kThreeMoves = {0x03, 0x00,                                            //
                           0x03, 0, 0, 0, 0x03, 0, 0, 0,                          //
                           0x07, 0, 0, 0, 0x07, 0, 0, 0,                          //
                           0x05, 0, 0, 0, 0x05, 0, 0, 0};

TEST(RecordFile, ThreeMovesGiveTheTwentySixBytesAndBack) {
    const MoveList moves = {{3, 3}, {7, 7}, {5, 5}};
    EXPECT_EQ(encodeRecord(moves), kThreeMoves);

    const DecodedRecord decoded = decodeRecord(kThreeMoves);
    EXPECT_EQ(decoded.status, RecordStatus::Complete);
    EXPECT_EQ(decoded.moves, moves);
}

TEST(RecordFile, EmptyRecordIsTwoZeroBytes) {
    EXPECT_EQ(encodeRecord({}), (Bytes{0x00, 0x00}));
    const DecodedRecord decoded = decodeRecord(Bytes{0x00, 0x00});
    EXPECT_EQ(decoded.status, RecordStatus::Complete);
    EXPECT_TRUE(decoded.moves.empty());
}

// -1 becomes four FF bytes, and 0x01020304 is written 04 03 02 01. Entries off the board such as
// {21, 20} must survive too, since passes are stored that way.
TEST(RecordFile, EntriesAreSignedAndLittleEndian) {
    const MoveList moves = {{-1, 0x01020304}, {21, 20}};
    const Bytes bytes = encodeRecord(moves);
    const Bytes expected = {0x02, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01,
                            21,   0,    0,    0,    20,   0,    0,    0};
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(decodeRecord(bytes).moves, moves);
}

// FF FF in the two-byte count marks that a 32-bit count follows, so 65535 itself can't be written
// in the short form. 65534 is the last count that can; 70000 is 0x00011170, hence 70 11 01 00
// after the marker.
TEST(RecordFile, CountsFrom65535OnAreEscapedTo32Bits) {
    struct Case {
        size_t count;
        Bytes head;
    };
    const Case cases[] = {
        {65534, {0xFE, 0xFF}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        MoveList moves(c.count, MovePoint{1, 2});
        // A last entry unlike the others shows that the end of a long record is neither dropped
        // nor shifted.
        moves.back() = {9, 8};
        const Bytes bytes = encodeRecord(moves);
        // Must stop the test on a mismatch: std::equal below reads as many bytes as the head has.
        ASSERT_EQ(bytes.size(), c.head.size() + 8 * c.count);
        EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), bytes.begin()));
        const DecodedRecord decoded = decodeRecord(bytes);
        EXPECT_EQ(decoded.status, RecordStatus::Complete);
        EXPECT_EQ(decoded.moves, moves);
    }
}

// A count that can't be read in full gives BadFormat and no entries; a readable count with too few
// bytes behind it gives Truncated and the whole entries before the cut. A file of zero bytes
// counts as an empty record.
TEST(RecordFile, DamagedFilesNeverMakeUpEntries) {
    struct Case {
        const char* name;
        Bytes bytes;
        RecordStatus status;
        MoveList moves;
    };
    // Cutting three bytes off the 26 leaves 23: two for the count, 16 for two whole entries and
    // five of the third, which is dropped.
    const Case cases[] = {
        {"zero bytes", {}, RecordStatus::Complete, {}},
        {"one byte", {0x03}, RecordStatus::BadFormat, {}},
        {"escape without count", {0xFF, 0xFF}, RecordStatus::BadFormat, {}},
        {"escape inside count", {0xFF, 0xFF, 0x01, 0x00, 0x00}, RecordStatus::BadFormat, {}},
        {"ends inside the third entry",
         Bytes(kThreeMoves.begin(), kThreeMoves.end() - 3),
         RecordStatus::Truncated,
         {{3, 3}, {7, 7}}},
        {"count only", {0x03, 0x00}, RecordStatus::Truncated, {}},
        {"bytes after the last entry are ignored",
         {0x01, 0x00, 4, 0, 0, 0, 5, 0, 0, 0, 0xAA, 0xBB, 0xCC},
         RecordStatus::Complete,
         {{4, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedRecord decoded = decodeRecord(c.bytes);
        EXPECT_EQ(decoded.status, c.status);
        EXPECT_EQ(decoded.moves, c.moves);
    }
}

TEST(RecordFile, HugeCountTakesOnlyWhatTheFileHolds) {
    // Four billion entries announced, one present: nothing of the announced size is allocated.
    const Bytes bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 6, 0, 0, 0, 7, 0, 0, 0};
    const DecodedRecord decoded = decodeRecord(bytes);
    EXPECT_EQ(decoded.status, RecordStatus::Truncated);
    EXPECT_EQ(decoded.moves, (MoveList{{6, 7}}));
    // The capacity, not just the size, shows that no room was reserved from the announced count.
    EXPECT_LE(decoded.moves.capacity(), 1u);
}

} // namespace
} // namespace quelda
