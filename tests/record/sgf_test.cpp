// SGF export in the fixed dialect and the byte-scanning import.

#include <gtest/gtest.h>

#include <limits>

#include "record/sgf.h"

namespace quelda {
namespace {

// Compares exported SGF text with exact strings and imported text with exact move lists. A
// coordinate v is written as the character v + 96, so 1 is 'a', and colours alternate from black
// by position in the list. Import takes the letters back to numbers and appends them to the
// caller's list, whatever colour or property stands before the bracket. This helper starts from an
// empty list and drops the returned count; the board size matters because an empty value becomes
// that board's pass point.
MoveList imported(std::string_view text, int boardSize = 19) {
    MoveList moves;
    importSgf(text, boardSize, moves);
    return moves;
}

TEST(SgfExport, WritesTheFixedDialectByteForByte) {
    EXPECT_EQ(exportSgf({{5, 5}, {3, 3}, {7, 7}}, 9),
              "(;C[9*9Quelda/Ostrahn]SZ[9]\r\n;B[ee];W[cc];B[gg])");
    EXPECT_EQ(exportSgf({}, 13), "(;C[13*13Quelda/Ostrahn]SZ[13]\r\n)");
    EXPECT_EQ(exportSgf({{1, 19}}, 19), "(;C[19*19Quelda/Ostrahn]SZ[19]\r\n;B[as])");
}

// The break follows the tenth node at once, not the eleventh's arrival, so a record of exactly ten
// moves has its closing bracket on a line of its own.
TEST(SgfExport, BreaksTheLineAfterEveryTenthNode) {
    MoveList moves(21, MovePoint{1, 2});
    const std::string ten = ";B[ab];W[ab];B[ab];W[ab];B[ab];W[ab];B[ab];W[ab];B[ab];W[ab]";
    EXPECT_EQ(exportSgf(moves, 19),
              "(;C[19*19Quelda/Ostrahn]SZ[19]\r\n" + ten + "\r\n" + ten + "\r\n;B[ab])");
    moves.resize(10);
    EXPECT_EQ(exportSgf(moves, 19), "(;C[19*19Quelda/Ostrahn]SZ[19]\r\n" + ten + "\r\n)");
}

TEST(SgfExport, AnyEntryAFileMayHoldIsWrittenAsTheLowByteOfItsLetter) {
    const int32_t most = std::numeric_limits<int32_t>::max();
    const int32_t least = std::numeric_limits<int32_t>::min();
    // v + 96 leaves 32 bits at both ends: only its low byte is written.
    EXPECT_EQ(exportSgf({{most, least}, {-96, 159}, {most - 95, least + 160}}, 9),
              std::string("(;C[9*9Quelda/Ostrahn]SZ[9]\r\n;B[_`];W[\0\xff];B[\0\0])", 48));
}

TEST(SgfRoundTrip, PassPointsComeBackAsTheSameEntries) {
    struct Case {
        int size;
        const char* single;
        const char* series;
    };
    // On 19 the pass {21, 20} is "ut", as 21 + 96 is 'u' and 20 + 96 is 't'; the letters move with
    // the board size.
    const Case cases[] = {{19, "ut", "uu"}, {13, "on", "oo"}, {9, "kj", "kk"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const MoveList moves = {{c.size + 2, c.size + 1}, {c.size + 2, c.size + 2}, {3, 4}};
        const std::string text = exportSgf(moves, c.size);
        EXPECT_NE(text.find(std::string(";B[") + c.single + "];W[" + c.series + "]"),
                  std::string::npos);
        EXPECT_EQ(imported(text, c.size), moves);
    }
}

TEST(SgfImport, ScansBytesNotProperties) {
    const MovePoint pass19{21, 20};
    struct Case {
        const char* name;
        std::string_view text;
        MoveList moves;
    };
    // What follows an empty value decides: "];" is a pass, "])" or "]" before a line end is
    // nothing. Otherwise two bytes from 'a' to 127 right after a bracket make an entry, which is
    // why "go" in a comment gives {7, 15} and 0x7F gives 127 - 96 = 31, while "bb" after a
    // semicolon gives none.
    const Case cases[] = {
        {"ordinary node", ";B[pd]", {{16, 4}}},
        {"empty value then a node is a pass", ";W[];B[dd]", {pass19, {4, 4}}},
        {"empty value before ) is nothing", "(;B[])", {}},
        {"empty value before a line end is nothing", ";B[]\r\n;W[", {}},
        {"upper case is ignored", ";B[PD];W[Dd]", {}},
        {"tt is a rim point, not a pass", ";B[tt]", {{20, 20}}},
        {"comment text beginning with go", ";C[go on]", {{7, 15}}},
        {"bytes from 128 on never match", ";B[\xe9\xbb];W[\x7f\x7f]", {{31, 31}}},
        {"node cut off by the end of the file", ";B[d", {}},
        {"scan resumes after the value", ";B[aa;bb]", {{1, 1}}},
        {"root node and size are skipped", "(;C[9*9Quelda/Ostrahn]SZ[9]\r\n;B[ee])", {{5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(imported(c.text), c.moves);
    }
}

TEST(SgfImport, AppendsAfterExistingEntriesAndReadsLongFiles) {
    MoveList moves = {{1, 1}};
    std::string text = "(;SZ[9]";
    for (int i = 0; i < 500; ++i) text += ";B[cd]";   // 3000 bytes, past any fixed buffer
    text += ")";
    // The result counts only the entries added, 500, while the list holds 501 with the one already
    // there.
    EXPECT_EQ(importSgf(text, 9, moves), 500);
    ASSERT_EQ(moves.size(), 501u);
    EXPECT_EQ(moves.front(), (MovePoint{1, 1}));
    EXPECT_EQ(moves.back(), (MovePoint{3, 4}));
}

} // namespace
} // namespace quelda
