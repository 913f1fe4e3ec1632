// Starting quelda-cli: the board size option, a record named on the command line, and the
// start-ups that must fail.

#include <gtest/gtest.h>

#include "generated/quelda_version.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/plane_diagram.h"

namespace quelda::test {
namespace {

using nlohmann::json;

TEST(CliStart, RecordOnTheCommandLineOpensAtTheEmptyBoard) {
    ScratchFolder files;
    files.write("three moves.dvk", kThreeMoves);
    CliProcess cli({files.path("three moves.dvk")});

    // Opening reads the whole record but plays none of it: all three entries are listed while the
    // count stays 0. With no --size given, the board has nine lines.
    const json opened = cli.show();
    EXPECT_EQ(opened["moveCount"], 0);
    EXPECT_EQ(opened["record"], json::parse("[[3,3],[7,7],[5,5]]"));
    EXPECT_EQ(opened["recordModified"], false);
    EXPECT_EQ(opened["display"], planeFromRows(std::vector<std::string>(9, ".........")));

    EXPECT_EQ(cli.ask("end"), "ok");
    const json atEnd = cli.show();
    EXPECT_EQ(atEnd["moveCount"], 3);
    // Plane indexes count from 1, so [7][7] is the point of the record's second entry, (7, 7).
    EXPECT_EQ(atEnd["display"][7][7], -1);
    EXPECT_EQ(cli.finish(), 0);
    EXPECT_EQ(cli.errorOutput(), "");
}

TEST(CliStart, SizeOptionChoosesTheBoardAndTheRecordFollowsIt) {
    ScratchFolder files;
    files.write("game.dvk", kThreeMoves);
    CliProcess cli({"--size", "13", files.path("game.dvk")});
    // One step plays only the first entry, (3, 3), which is the move that the code below names.
    EXPECT_EQ(cli.ask("forward"), "ok");
    const json state = cli.show();
    EXPECT_EQ(state["size"], 13);
    EXPECT_EQ(state["code"], "d4");   // (3, 3) seen from the centre of 13 lines
    // On 13 lines, index 13 is the last line and still empty (0), while 14 lies just past the edge
    // and holds 4. The pair shows that the plane was laid out for the chosen size.
    EXPECT_EQ(state["base"][13][13], 0);
    EXPECT_EQ(state["base"][14][13], 4);
}

TEST(CliStart, RecordThatCannotBeOpenedEndsTheProgramWithStatusOne) {
    ScratchFolder files;
    files.write("one byte.dvk", std::string(1, '\x01'));
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {files.path("missing.dvk"), "没有找到 " + files.path("missing.dvk") + "。"},
        {files.path("one byte.dvk"), "非预期的文件格式。"},
    };
    for (const auto& c : cases) {
        CliProcess cli({c.path});
        // Sent without asking for a reply, because the program should end without giving one; the
        // empty output below proves that the command went unanswered.
        cli.send("show");
        EXPECT_EQ(cli.finish(), 1) << c.path;
        EXPECT_EQ(cli.errorOutput(), c.message + "\n");
        EXPECT_EQ(cli.outputAfterReplies(), "");
    }
}

TEST(CliStart, IncompleteRecordOpensWithItsMessageOnStandardError) {
    ScratchFolder files;
    // The first 21 bytes still hold two whole entries, so the third is dropped and the message
    // counts 2. Unlike the one-byte file above, this is only a warning: the game opens and the
    // status stays 0.
    files.write("cut.dvk", kThreeMoves.substr(0, 21));
    CliProcess cli({files.path("cut.dvk")});
    EXPECT_EQ(cli.show()["record"], json::parse("[[3,3],[7,7]]"));
    EXPECT_EQ(cli.finish(), 0);
    EXPECT_EQ(cli.errorOutput(), "棋谱文件不完整，只读入了前2手。\n");
}

TEST(CliStart, BadCommandLinesAreRefusedBeforeAnyCommandIsRead) {
    // In turn: an option without its value, a size that is not offered, an unknown option, and two
    // records. Each row needs at least one argument, since the failure text reads arguments[0].
    const std::vector<std::vector<std::string>> lines{
        {"--size"}, {"--size", "10"}, {"--colour", "black"}, {"a.dvk", "b.dvk"}};
    for (const auto& arguments : lines) {
        CliProcess cli(arguments);
        cli.send("show");
        // Only failure and some message are required here, so the exact status and wording may
        // change freely.
        EXPECT_NE(cli.finish(), 0) << arguments[0];
        EXPECT_EQ(cli.outputAfterReplies(), "");
        EXPECT_NE(cli.errorOutput(), "");
    }
}

TEST(CliStart, HelpAndVersionGoToStandardOutputAndNoCommandIsRead) {
    const struct {
        std::vector<std::string> arguments;
        std::string start;
    } cases[] = {
        {{"--help"}, "Usage: quelda-cli [options] [RECORD.dvk]\n"},
        {{"--size", "13", "-h"}, "Usage: quelda-cli [options] [RECORD.dvk]\n"},
        {{"--version"}, "quelda-cli " QUELDA_VERSION "\n"},
        {{"-v"}, "quelda-cli " QUELDA_VERSION "\n"},
    };
    for (const auto& c : cases) {
        CliProcess cli(c.arguments);
        cli.send("show");
        EXPECT_EQ(cli.finish(), 0) << c.arguments.back();
        // Only the beginning is compared, as the usage text may run on after its first line. A
        // reply to show would be a JSON object, so the absence of a brace proves that none was
        // written.
        EXPECT_EQ(cli.outputAfterReplies().substr(0, c.start.size()), c.start);
        EXPECT_EQ(cli.outputAfterReplies().find("{"), std::string::npos);
        EXPECT_EQ(cli.errorOutput(), "");
    }
}

TEST(CliStart, NamesAfterTheEndOfOptionsAreRecords) {
    // After "--" the word --help is taken as a file name. No such file is expected in the working
    // directory, so the start fails with status 1 instead of printing the usage with status 0.
    CliProcess cli({"--", "--help"});
    cli.send("show");
    EXPECT_EQ(cli.finish(), 1);
    EXPECT_EQ(cli.errorOutput(), "没有找到 --help。\n");
}

} // namespace
} // namespace quelda::test
