// The record through quelda-cli: save, load, SGF import and export, and the six navigation
// commands with their enabling.

#include <gtest/gtest.h>

#include "tests/cli/cli_process.h"

namespace quelda::test {
namespace {

using nlohmann::json;

// The asserts need a void function, and a failed one leaves only this helper: the calling test
// runs on. Use it only for commands that must answer exactly "ok"; one that may answer "ignored"
// or a message goes through cli.ask.
void play(CliProcess& cli, const std::vector<std::string>& lines) {
    for (const auto& line : lines) ASSERT_EQ(cli.ask(line), "ok") << line;
}

TEST(CliRecord, SaveWritesTheWholeRecordAndLoadReadsItBack) {
    ScratchFolder files;
    const std::string path = files.path("a game with spaces.dvk");
    CliProcess cli;
    // The step back leaves two moves on the board but three in the record, so the save below shows
    // that undone moves are written too.
    play(cli, {"click 3 3", "click 7 7", "click 5 5", "back"});

    EXPECT_EQ(cli.ask("save " + path), "ok");   // the path is the rest of the line
    // A two-byte count, then column and row of each move in four bytes each, low byte first: 2 + 3
    // * 8 = 26. The length is passed explicitly because the string would otherwise end at the
    // first zero byte.
    EXPECT_EQ(files.read("a game with spaces.dvk"),
              std::string("\x03\x00"
                          "\x03\x00\x00\x00\x03\x00\x00\x00"
                          "\x07\x00\x00\x00\x07\x00\x00\x00"
                          "\x05\x00\x00\x00\x05\x00\x00\x00",
                          26));
    EXPECT_EQ(cli.show()["recordModified"], false);

    // A different game is put in place first, so the three moves found afterwards can only come
    // from the file.
    play(cli, {"new", "click 1 1"});
    EXPECT_EQ(cli.ask("load   " + path + "  "), "ok");   // the blanks around it are not
    const json loaded = cli.show();
    // Loading stops at the start of the game: the record is full, but no move is played yet.
    EXPECT_EQ(loaded["moveCount"], 0);
    EXPECT_EQ(loaded["record"], json::parse("[[3,3],[7,7],[5,5]]"));
    EXPECT_EQ(loaded["recordModified"], false);
}

// A record file of isolated stones on every third line of an N-line board (no captures), the far
// corner included, and a pass of that board at the end.
std::string spreadRecord(int lines, std::vector<std::pair<int, int>>& stones) {
    std::vector<std::pair<int, int>> entries;
    // Steps of three reach the far corner only when lines is one more than a multiple of three, as
    // 13 and 19 are: 1, 4, 7, 10, 13 gives 25 stones.
    for (int column = 1; column <= lines; column += 3)
        for (int row = 1; row <= lines; row += 3) entries.emplace_back(column, row);
    // Copied before the pass is added, so the caller can expect a stone at each of these points.
    stones = entries;
    // The pass entry lies off the board and depends on its size: [15,14] on 13 lines, as [11,10]
    // is on 9.
    entries.emplace_back(lines + 2, lines + 1);
    std::string bytes;
    // Writes the lowest byte first, so the result doesn't depend on the machine's byte order: 26
    // entries in two bytes become 1A 00.
    auto put = [&bytes](uint32_t v, int width) {
        for (int i = 0; i < width; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(static_cast<uint32_t>(entries.size()), 2);
    for (auto [column, row] : entries) {
        put(static_cast<uint32_t>(column), 4);
        put(static_cast<uint32_t>(row), 4);
    }
    return bytes;
}

TEST(CliRecord, ALargerBoardsRecordLoadsOnItsOwnBoard) {
    for (const int lines : {13, 19}) {
        SCOPED_TRACE(lines);
        ScratchFolder files;
        std::vector<std::pair<int, int>> stones;
        files.write("big.dvk", spreadRecord(lines, stones));
        CliProcess cli;   // starts on 9 lines
        // Column 5 is not among the file's columns (1, 4, 7, ...), so a stone seen there later
        // could only be left over from this game.
        play(cli, {"click 5 5"});
        EXPECT_EQ(cli.ask("load " + files.path("big.dvk")), "ok");
        const json opened = cli.show();
        EXPECT_EQ(opened["size"], lines);
        EXPECT_EQ(opened["moveCount"], 0);
        EXPECT_EQ(opened["record"].size(), stones.size() + 1);
        EXPECT_EQ(opened["display"][5][5], 0);

        EXPECT_EQ(cli.ask("end"), "ok");
        const json end = cli.show();
        // Compared with 0 and not with a colour, because mystic stones show codes other than 1 and
        // -1.
        for (auto [column, row] : stones)
            EXPECT_NE(end["display"][column][row], 0) << column << "," << row;
    }
}

TEST(CliRecord, FileFailuresAnswerWithTheMessageAndKeepTheGame) {
    ScratchFolder files;
    CliProcess cli;
    play(cli, {"click 3 3"});
    const json before = cli.show();

    const std::string missing = files.path("no such.dvk");
    EXPECT_EQ(cli.ask("load " + missing), "没有找到 " + missing + "。");
    EXPECT_EQ(cli.ask("import " + missing), "没有找到 " + missing + "。");
    const std::string noFolder = files.path("no folder/game.dvk");
    // Only the failure is checked here, not its wording, unlike the two replies above.
    EXPECT_NE(cli.ask("save " + noFolder), "ok");
    EXPECT_NE(cli.ask("export " + files.path("no folder/game.sgf")), "ok");
    EXPECT_EQ(cli.show(), before);
}

TEST(CliRecord, IncompleteRecordLoadsWithItsMessageAsTheReply) {
    ScratchFolder files;
    // The count promises five moves, but only (2,2) is whole; the last byte starts a second entry:
    // 2 + 8 + 1 = 11.
    files.write("cut.dvk", std::string("\x05\x00\x02\x00\x00\x00\x02\x00\x00\x00\x09", 11));
    CliProcess cli;
    EXPECT_EQ(cli.ask("load " + files.path("cut.dvk")), "棋谱文件不完整，只读入了前1手。");
    EXPECT_EQ(cli.show()["record"], json::parse("[[2,2]]"));
}

TEST(CliRecord, ExportThenImportAppendsTheSameMoves) {
    ScratchFolder files;
    const std::string sgf = files.path("game.sgf");
    CliProcess cli;
    play(cli, {"click 3 3", "pass", "click 5 5"});
    EXPECT_EQ(cli.ask("export " + sgf), "ok");
    EXPECT_FALSE(files.read("game.sgf").empty());

    play(cli, {"new"});
    EXPECT_EQ(cli.ask("import " + sgf), "ok");
    const json imported = cli.show();
    EXPECT_EQ(imported["record"], json::parse("[[3,3],[11,10],[5,5]]"));
    EXPECT_EQ(imported["moveCount"], 0);   // appended after the last entry, nothing played
    EXPECT_EQ(imported["recordModified"], true);

    // A second import adds to the record instead of replacing it: 3 + 3 = 6.
    EXPECT_EQ(cli.ask("import " + sgf), "ok");
    EXPECT_EQ(cli.show()["record"].size(), 6u);
}

TEST(CliRecord, ImportBeyondTheBoardSwitchesAnEmptyGameAndIsRefusedInAGameWithMoves) {
    ScratchFolder files;
    const std::string sgf = files.path("thirteen.sgf");
    // SGF letters count from a = 1, so gg is (7,7) and mm is (13,13), which is off a 9-line board.
    // The closing empty B[] gets no entry in the record expected below.
    files.write("thirteen.sgf", "(;SZ[13];B[gg];W[mm];B[])");
    CliProcess cli;
    play(cli, {"click 5 5"});
    const json before = cli.show();
    EXPECT_EQ(cli.ask("import " + sgf),
              "SGF文件中的着手超出当前的9路棋盘，而当前棋局已有着手，未导入。请新建棋局后再导入。");
    EXPECT_EQ(cli.show(), before);

    // With no moves left to lose, the same file is accepted, and the reply is the notice of the
    // switch, not "ok".
    play(cli, {"new"});
    EXPECT_EQ(cli.ask("import " + sgf), "棋谱超出原棋盘，已切换为13路棋盘");
    const json imported = cli.show();
    EXPECT_EQ(imported["size"], 13);
    EXPECT_EQ(imported["record"], json::parse("[[7,7],[13,13]]"));
}

TEST(CliRecord, NavigationStepsThroughTheRecordAndDisabledStepsAreIgnored) {
    CliProcess cli;
    // Twelve moves: eleven stones and a pass at move 8.
    play(cli, {"click 1 1", "click 2 1", "click 3 1", "click 4 1", "click 5 1", "click 6 1",
               "click 7 1", "pass", "click 9 9", "click 1 9", "click 2 9", "click 3 9"});
    const json full = cli.show();

    // Each row starts from the count the row before it left, so the order matters. Steps of ten
    // stop at the ends: from 11 back10 gives 1, then 0, still with "ok"; only a step that can't
    // move at all is ignored.
    const struct {
        const char* command;
        const char* reply;
        int moveCount;
    } steps[] = {
        {"forward", "ignored", 12}, {"end", "ignored", 12},    {"forward10", "ignored", 12},
        {"back", "ok", 11},         {"back10", "ok", 1},       {"back10", "ok", 0},
        {"back", "ignored", 0},     {"start", "ignored", 0},   {"back10", "ignored", 0},
        {"forward", "ok", 1},       {"forward10", "ok", 11},   {"forward10", "ok", 12},
        {"start", "ok", 0},         {"end", "ok", 12},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(cli.ask(step.command), step.reply) << step.command;
        EXPECT_EQ(cli.show()["moveCount"], step.moveCount) << step.command;
    }
    // Back to the start and on to the end again replays the same position, except that a
    // replayed pass leaves nothing in its rim cell, where the played one left white's code.
    json replayed = full;
    replayed["display"][11][10] = 4;
    EXPECT_EQ(cli.show(), replayed);

    play(cli, {"start"});
    const json atStart = cli.show();
    EXPECT_EQ(atStart["label"], full["label"]);   // the start leaves the last move's label
    EXPECT_EQ(atStart["record"], full["record"]);
    // The game was never saved, and moving through it doesn't clear the mark.
    EXPECT_EQ(atStart["recordModified"], true);
}

} // namespace
} // namespace quelda::test
