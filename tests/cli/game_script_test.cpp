// A game played line by line through quelda-cli, and the kinds of reply the protocol knows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_process.h"
#include "tests/cli/plane_diagram.h"

namespace quelda::test {
namespace {

using nlohmann::json;

std::vector<std::string> askAll(CliProcess& cli, const std::vector<std::string>& lines) {
    std::vector<std::string> replies;
    for (const auto& line : lines) replies.push_back(cli.ask(line));
    return replies;
}

TEST(CliGame, ScriptedGameEndsInTheExactStateDump) {
    CliProcess cli;
    // Black takes the white corner stone, white builds a two-stone string, the passes fill the
    // cycle up to move 8, and black's mystic stone of move 9 lands next to the white string.
    EXPECT_EQ(askAll(cli, {"click 2 1", "click 1 1", "click 1 2"}),
              (std::vector<std::string>{"ok", "ok", "ok"}));
    const json afterCapture = cli.show();
    EXPECT_EQ(afterCapture["captureCount"], 1);
    EXPECT_EQ(afterCapture["label"], "黑");
    EXPECT_EQ(afterCapture["code"], "d3");
    EXPECT_EQ(afterCapture["display"][1][1], 0);

    EXPECT_EQ(askAll(cli, {"click 5 5", "click 9 9", "click 5 6", "passto8"}),
              (std::vector<std::string>{"ok", "ok", "ok", "ok"}));
    const json afterPasses = cli.show();
    EXPECT_EQ(afterPasses["moveCount"], 8);
    EXPECT_EQ(afterPasses["label"], "白");
    EXPECT_EQ(afterPasses["code"], "6f");

    EXPECT_EQ(cli.ask("click 5 7"), "ok");

    const std::vector<std::string> stones{
        ".X.......",
        "X........",
        ".........",
        ".........",
        "....O....",
        "....O....",
        "....M....",
        ".........",
        "........X",
    };
    auto withMystic = [&](char code) {
        auto rows = stones;
        for (auto& row : rows)
            for (auto& c : row)
                if (c == 'M') c = code;
        return planeFromRows(rows);
    };
    json display = withMystic('2');
    display[11][11] = -1;   // the pass of move 8 left white's code in its rim cell
    // The mystic stone's attribute-change test rebuilt both lists column by column, so the
    // strings stand in scan order with the new stone's string last.
    const json strings = json::parse("[[[1,2]],[[2,1]],[[5,5],[5,6]],[[9,9]],[[5,7]]]");
    const json expected = {
        {"size", 9},
        {"moveCount", 9},
        {"captureCount", 0},   // zeroed by that same test; nothing was captured since
        {"changePermitted", 0},
        {"conditionalChangeMode", 0},
        {"playMode", 0},
        {"recordModified", true},
        {"label", "玄"},
        {"code", "0b"},
        {"record", json::parse("[[2,1],[1,1],[1,2],[5,5],[9,9],[5,6],[11,11],[11,11],[5,7]]")},
        {"display", display},
        {"holo", withMystic('7')},
        {"base", withMystic('2')},
        {"holoStrings", strings},
        {"baseStrings", strings},
    };
    EXPECT_EQ(cli.show(), expected);
    EXPECT_EQ(cli.finish(), 0);
}

TEST(CliGame, LabelAndCodeStayEmptyUntilTheFirstMoveAndSurviveNewGames) {
    CliProcess cli;
    const json fresh = cli.show();
    EXPECT_EQ(fresh["label"], "");
    EXPECT_EQ(fresh["code"], "");
    EXPECT_EQ(fresh["record"], json::array());
    EXPECT_EQ(fresh["display"], planeFromRows(std::vector<std::string>(9, ".........")));

    EXPECT_EQ(cli.ask("click 5 5"), "ok");
    EXPECT_EQ(cli.ask("new"), "ok");
    EXPECT_EQ(cli.ask("size 13"), "ok");
    const json resized = cli.show();
    EXPECT_EQ(resized["size"], 13);
    EXPECT_EQ(resized["moveCount"], 0);
    EXPECT_EQ(resized["recordModified"], false);
    EXPECT_EQ(resized["base"], planeFromRows(std::vector<std::string>(13, ".............")));
    EXPECT_EQ(resized["label"], "黑");
    EXPECT_EQ(resized["code"], "00");
}

// Each case: the commands that set the position up, then one command and its reply.
struct ReplyCase {
    const char* name;
    std::vector<std::string> setUp;
    std::string command;
    std::string reply;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.command; }

class CliReply : public testing::TestWithParam<ReplyCase> {};

TEST_P(CliReply, IsTheProtocolsReply) {
    CliProcess cli;
    for (const auto& line : GetParam().setUp) EXPECT_NE(cli.ask(line).rfind("error", 0), 0u) << line;
    EXPECT_EQ(cli.ask(GetParam().command), GetParam().reply);
}

const std::vector<std::string> kMoveEight{"click 1 1", "click 5 5", "click 7 7", "click 5 6",
                                          "click 7 8", "click 5 7", "click 7 9"};

INSTANTIATE_TEST_SUITE_P(
    Kinds, CliReply,
    testing::Values(
        ReplyCase{"PlacedMove", {}, "click 5 5", "ok"},
        ReplyCase{"PixelOnThePoint", {}, "pixel 300 300", "ok"},
        ReplyCase{"ClickLeftOfTheBoard", {}, "click 0 5", "ignored"},
        ReplyCase{"ClickBelowTheBoard", {}, "click 5 10", "ignored"},
        ReplyCase{"ClickFarAway", {}, "click -2147483648 2147483647", "ignored"},
        ReplyCase{"PixelPastTheLastLine", {}, "pixel 600 300", "ignored"},
        ReplyCase{"PixelHugePixels", {}, "pixel 2147483647 -2147483648", "ignored"},
        ReplyCase{"BackAtTheStart", {}, "back", "ignored"},
        ReplyCase{"BackTenAtTheStart", {}, "back10", "ignored"},
        ReplyCase{"StartAtTheStart", {}, "start", "ignored"},
        ReplyCase{"ForwardAtTheEnd", {"click 5 5"}, "forward", "ignored"},
        ReplyCase{"ForwardTenAtTheEnd", {"click 5 5"}, "forward10", "ignored"},
        ReplyCase{"EndAtTheEnd", {"click 5 5"}, "end", "ignored"},
        ReplyCase{"OccupiedPoint", {"click 5 5"}, "click 5 5", "禁手!有棋子!"},
        ReplyCase{"OccupiedPixel", {"click 5 5"}, "pixel 270 329", "禁手!有棋子!"},
        ReplyCase{"ChangeAtAnOrdinaryMove", {"click 5 5"}, "change", "ok"},
        ReplyCase{"ChangeWithoutPermission", {"passto8"}, "change",
                  "*8手或*9手棋子非叫吃此方棋串状态，此方禁用玄子条件变黑白!"},
        ReplyCase{"RightClickWithoutRemoval", {"click 5 5"}, "rclick 5 5", "ok"},
        ReplyCase{"RightClickOffTheBoard", {"removal"}, "rclick 2147483647 -1", "ok"},
        ReplyCase{"RightPixelOffTheBoard", {"removal"}, "rpixel -2147483648 5", "ok"},
        ReplyCase{"PassAnyTime", {}, "pass", "ok"},
        ReplyCase{"PassToEightAtEight", {"passto8"}, "passto8", "ok"}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST(CliGame, ConditionalChangeArmsTheNextMysticTurnAcrossCommands) {
    CliProcess cli;
    for (const auto& line : kMoveEight) ASSERT_EQ(cli.ask(line), "ok") << line;
    // White's move 8 leaves black's corner stone with one liberty, next to it.
    ASSERT_EQ(cli.ask("click 2 1"), "ok");
    EXPECT_EQ(cli.show()["changePermitted"], 1);
    EXPECT_EQ(cli.ask("change"), "玄子条件变黑白，请另下黑子或白子!");
    EXPECT_EQ(cli.show()["conditionalChangeMode"], 1);
    // A refused click keeps the mode armed.
    EXPECT_EQ(cli.ask("click 5 5"), "禁手!有棋子!");
    EXPECT_EQ(cli.show()["conditionalChangeMode"], 1);

    EXPECT_EQ(cli.ask("click 1 2"), "ok");   // move 9 as a black stone on the last liberty
    const json state = cli.show();
    EXPECT_EQ(state["conditionalChangeMode"], 0);
    EXPECT_EQ(state["label"], "黑");
    EXPECT_EQ(state["holo"][1][2], 1);
}

TEST(CliGame, RightClickRemovesAStringOnlyAfterTheRemovalCommand) {
    ScratchFolder files;
    CliProcess cli;
    for (const auto& line : {"click 3 3", "click 7 7", "click 3 4"}) ASSERT_EQ(cli.ask(line), "ok");
    // Saved, so that recordModified is off and can be seen to stay off.
    ASSERT_EQ(cli.ask("save " + files.path("game.dvk")), "ok");

    EXPECT_EQ(cli.ask("rclick 3 3"), "ok");
    EXPECT_EQ(cli.show()["holo"][3][3], 1);

    EXPECT_EQ(cli.ask("removal"), "ok");
    EXPECT_EQ(cli.ask("rpixel 180 240"), "ok");   // (3, 4) on 9 x 9: both black stones go
    const json state = cli.show();
    for (const char* plane : {"display", "holo", "base"}) {
        EXPECT_EQ(state[plane][3][3], 0) << plane;
        EXPECT_EQ(state[plane][3][4], 0) << plane;
        EXPECT_EQ(state[plane][7][7], -1) << plane;
    }
    EXPECT_EQ(state["holoStrings"], json::parse("[[[7,7]]]"));
    EXPECT_EQ(state["moveCount"], 3);
    EXPECT_EQ(state["record"].size(), 3u);
    EXPECT_EQ(state["recordModified"], false);
}

TEST(CliGame, ScoreCountsTheBoardAsItStands) {
    CliProcess cli;
    EXPECT_EQ(cli.ask("score"), R"({"black":0,"white":0,"neutral":81})");
    // Black's lone stone has the board for its eye region, so black's mystic stone of move 9
    // next to it is black's.
    for (const auto& line : {"click 5 5", "passto8", "click 5 6"}) ASSERT_EQ(cli.ask(line), "ok") << line;
    EXPECT_EQ(cli.ask("score"), R"({"black":81,"white":0,"neutral":0})");
    // Taken off by hand, the stone leaves the mystic stone showing black's colour until the next
    // move settles: the count reads what is shown.
    for (const auto& line : {"removal", "rclick 5 5"}) ASSERT_EQ(cli.ask(line), "ok") << line;
    ASSERT_EQ(cli.show()["display"][5][6], 5);
    EXPECT_EQ(cli.ask("score"), R"({"black":81,"white":0,"neutral":0})");
    ASSERT_EQ(cli.ask("click 1 1"), "ok");   // white's mystic stone of move 10
    EXPECT_EQ(cli.ask("score"), R"({"black":0,"white":0,"neutral":81})");
    EXPECT_EQ(cli.ask("score 1"), "error: score takes no arguments");
}

TEST(CliGame, MalformedLinesAreErrorsThatChangeNothing) {
    CliProcess cli;
    for (const auto& line : {"click 3 3", "click 7 7", "passto8"}) ASSERT_EQ(cli.ask(line), "ok");
    const json before = cli.show();

    const std::vector<std::string> malformed{
        "foo",          "Click 3 4",   "click",        "click 3",       "click 3 4 5",
        "click a 4",    "click 3 4x",  "click 1.5 2",  "click 2147483648 1",
        "pixel 1 -2147483649",         "rclick 99999999999999999999 1",   "rpixel",
        "size",         "size 10",     "size 9 9",     "size nine",     "show all",
        "pass 1",       "passto8 x",   "change now",   "removal 1",     "new game",
        "back 2",       "forward10 1", "end x",        "mode on",       "load",
        "save   ",      "import\t",    "export",       "quit now",      "--size 9",
        "opponent",     "opponent foo", "opponent gnugo builtin",        "thinktime",
        "thinktime 0",  "thinktime -1", "thinktime 3601", "thinktime 1s",
        "threads",      "threads -1",  "threads 65",   "threads 2 2",
    };
    for (const auto& line : malformed) {
        const std::string reply = cli.ask(line);
        EXPECT_EQ(reply.rfind("error: ", 0), 0u) << line << " -> " << reply;
    }
    EXPECT_EQ(cli.show(), before);
    EXPECT_EQ(cli.finish(), 0);   // "quit now" did not end the program
}

TEST(CliGame, BlankLinesGetNoReplyAndQuitEndsWithoutOne) {
    CliProcess cli;
    cli.send("");
    cli.send("   \t ");
    cli.send("\r");
    EXPECT_EQ(cli.ask("click 5 5"), "ok");      // the first reply belongs to the first command
    EXPECT_EQ(cli.ask("  click   4 4  \r"), "ok");   // blanks around words and a CR LF end
    cli.send("quit");
    cli.send("show");                           // never read
    EXPECT_EQ(cli.finish(), 0);
    EXPECT_EQ(cli.outputAfterReplies(), "");
}

} // namespace
} // namespace quelda::test
