// The play-mode switch through quelda-cli: a game against GNU Go, an engine that cannot be
// started, and scripted engines whose turns end in a message.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "tests/cli/cli_process.h"

namespace quelda::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

bool isBoardPoint(const json& p, int size) {
    return p[0] >= 1 && p[0] <= size && p[1] >= 1 && p[1] <= size;
}

// The human's next click: the first point of a spread-out list, else of the board column by
// column, that is empty and that the rules accept.
std::string humanMove(CliProcess& cli, json& point) {
    std::vector<std::pair<int, int>> candidates{{3, 3}, {7, 7}, {3, 7}, {7, 3}, {5, 5},
                                                {5, 3}, {3, 5}, {7, 5}, {5, 7}, {2, 5},
                                                {8, 5}, {5, 2}, {5, 8}, {4, 4}, {6, 6}};
    for (int column = 1; column <= 9; ++column)
        for (int row = 1; row <= 9; ++row) candidates.emplace_back(column, row);

    const json state = cli.show();
    for (const auto& [column, row] : candidates) {
        if (state["display"][column][row] != 0) continue;
        const std::string reply =
            cli.ask("click " + std::to_string(column) + " " + std::to_string(row));
        if (reply.find("禁手") != std::string::npos) continue;
        point = json::array({column, row});
        return reply;
    }
    return "no legal point";
}

// GNU Go itself at its lowest level, so that a game takes moments, not minutes.
std::string writeQuickGnuGo(const ScratchFolder& files) {
    files.write("gnugo.sh", "#!/bin/sh\n"
                            "PATH=\"$PATH:/usr/games\" exec gnugo \"$@\" --level 0\n");
    const std::string path = files.path("gnugo.sh");
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

// The built-in opponent runs in the program itself; a choice made in machine mode waits for the
// next switch into it, and GNU Go is a child process again only from then on.
TEST(CliPlayMode, TheBuiltinOpponentAnswersUntilTheNextSwitchBringsTheChosenGnuGo) {
    ScratchFolder files;
    CliProcess cli({}, {{"QUELDA_GNUGO", writeQuickGnuGo(files)}});
    EXPECT_EQ(cli.ask("opponent builtin"), "ok");
    EXPECT_EQ(cli.ask("thinktime 1"), "ok");
    EXPECT_EQ(cli.ask("threads 2"), "ok");
    EXPECT_EQ(cli.ask("mode"), "ok");
    EXPECT_TRUE(childProcesses(cli.pid()).empty());
    json point;
    EXPECT_EQ(humanMove(cli, point), "ok");
    json state = cli.show();
    ASSERT_EQ(state["moveCount"], 2);
    EXPECT_TRUE(isBoardPoint(state["record"][1], 9)) << state["record"];

    EXPECT_EQ(cli.ask("opponent gnugo"), "ok");
    EXPECT_EQ(humanMove(cli, point), "ok");
    EXPECT_EQ(cli.show()["moveCount"], 4);
    EXPECT_TRUE(childProcesses(cli.pid()).empty()) << "the built-in opponent played on";

    EXPECT_EQ(cli.ask("mode"), "ok");
    EXPECT_EQ(cli.ask("mode"), "ok");
    EXPECT_EQ(childProcesses(cli.pid()).size(), 1u);
    EXPECT_EQ(cli.ask("mode"), "ok");
    EXPECT_EQ(cli.finish(), 0);
}

// A quit, or the end of input, that comes while the built-in opponent thinks ends its search at
// once: the program is gone within a second of a ten-second turn, and the click it cut short
// has no reply. Another command in between lets the turn run to its end.
TEST(CliPlayMode, AQuitOrTheEndOfInputDuringTheBuiltinOpponentsTurnEndsTheProgramAtOnce) {
    for (const bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "quit" : "end of input");
        CliProcess cli;
        EXPECT_EQ(cli.ask("opponent builtin"), "ok");
        EXPECT_EQ(cli.ask("thinktime 10"), "ok");
        EXPECT_EQ(cli.ask("mode"), "ok");
        const auto sent = std::chrono::steady_clock::now();
        cli.send("click 5 5");
        if (quit) cli.send("quit");
        EXPECT_EQ(cli.finish(), 0);
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(1));
        EXPECT_EQ(cli.outputAfterReplies(), "");
    }
    CliProcess cli;
    EXPECT_EQ(cli.ask("opponent builtin"), "ok");
    EXPECT_EQ(cli.ask("thinktime 1"), "ok");
    EXPECT_EQ(cli.ask("mode"), "ok");
    cli.send("click 5 5");
    cli.send("show");
    // A blank line has no reply of its own: each ask reads the next reply of those sent.
    EXPECT_EQ(cli.ask(""), "ok");
    EXPECT_EQ(json::parse(cli.ask(""))["moveCount"], 2);
    EXPECT_EQ(cli.finish(), 0);
}

TEST(CliPlayMode, GameAgainstGnuGoThenBackToTwoPlayers) {
    ScratchFolder files;
    CliProcess cli({}, {{"QUELDA_GNUGO", writeQuickGnuGo(files)}});
    EXPECT_EQ(cli.ask("mode"), "ok");
    EXPECT_EQ(cli.show()["playMode"], 2);
    const auto engines = childProcesses(cli.pid());
    ASSERT_EQ(engines.size(), 1u);

    // Twelve turns reach past the first mystic stones of both sides. Each turn records the
    // human's move and then either the engine's point or, with its message, the engine's pass.
    for (int turn = 1; turn <= 12; ++turn) {
        json human;
        const std::string reply = humanMove(cli, human);
        const json state = cli.show();
        ASSERT_EQ(state["moveCount"], 2 * turn) << reply;
        const json& record = state["record"];
        EXPECT_EQ(record[2 * turn - 2], human);
        const json engine = record[2 * turn - 1];
        if (reply == "ok") {
            EXPECT_TRUE(isBoardPoint(engine, 9)) << engine;
        } else {
            EXPECT_EQ(reply, "无点可下，PASS一手!");
            EXPECT_EQ(engine, json::parse("[11,10]"));
        }
    }

    EXPECT_EQ(cli.ask("mode"), "ok");
    EXPECT_EQ(cli.show()["playMode"], 0);
    EXPECT_TRUE(childProcesses(cli.pid()).empty());
    EXPECT_FALSE(processRunning(engines[0]));

    json human;
    ASSERT_EQ(humanMove(cli, human), "ok");
    EXPECT_EQ(cli.show()["moveCount"], 25);   // no engine turn any more
}

TEST(CliPlayMode, EngineRunningAtTheEndOfInputIsStopped) {
    pid_t engine = 0;
    {
        CliProcess cli;
        ASSERT_EQ(cli.ask("mode"), "ok");
        const auto engines = childProcesses(cli.pid());
        ASSERT_EQ(engines.size(), 1u);
        engine = engines[0];
        EXPECT_EQ(cli.finish(), 0);
    }
    EXPECT_FALSE(processRunning(engine));
}

TEST(CliPlayMode, EngineThatCannotStartShutsTheBoardUntilTheNextSwitch) {
    ScratchFolder files;
    CliProcess cli({}, {{"QUELDA_GNUGO", files.path("no engine here")}});
    EXPECT_EQ(cli.ask("mode"), "加载程序gnogo失败!");
    EXPECT_EQ(cli.show()["playMode"], 2);
    EXPECT_EQ(cli.ask("click 5 5"), "ignored");
    EXPECT_EQ(cli.ask("pixel 300 300"), "ignored");
    EXPECT_EQ(cli.ask("pass"), "ok");   // the commands still work; only clicks are shut out
    EXPECT_EQ(cli.show()["moveCount"], 1);

    EXPECT_EQ(cli.ask("mode"), "ok");
    EXPECT_EQ(cli.ask("click 5 5"), "ok");
    EXPECT_EQ(cli.show()["moveCount"], 2);
}

// An engine written as a shell script: `genmove` runs the given action, every other command
// gets an empty success reply. A command's number is in $id, for the answer to carry.
std::string writeEngine(const ScratchFolder& files, const std::string& genmoveAction) {
    files.write("engine.sh", "#!/bin/sh\n"
                             "while IFS= read -r line; do\n"
                             "  id=\n"
                             "  case \"$line\" in [0-9]*) id=${line%% *}; line=${line#* } ;; esac\n"
                             "  case \"$line\" in\n"
                             "    genmove*) " + genmoveAction + " ;;\n"
                             "    quit*) printf '=%s\\n\\n' \"$id\"; exit 0 ;;\n"
                             "    *) printf '=%s\\n\\n' \"$id\" ;;\n"
                             "  esac\n"
                             "done\n");
    const std::string path = files.path("engine.sh");
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

TEST(CliPlayMode, EngineTurnMessagesAreTheReplyAndTheRecordKeepsTheHumanMove) {
    const struct {
        const char* genmove;
        const char* reply;
        const char* record;
    } cases[] = {
        {"printf '=%s PASS\\n\\n' \"$id\"", "无点可下，PASS一手!", "[[5,5],[11,10]]"},
        {"printf '=%s resign\\r\\n\\r\\n' \"$id\"", "无点可下，PASS一手!", "[[5,5],[11,10]]"},
        {"exit 3", "读取管道消息失败!", "[[5,5]]"},
    };
    for (const auto& c : cases) {
        ScratchFolder files;
        CliProcess cli({}, {{"QUELDA_GNUGO", writeEngine(files, c.genmove)}});
        ASSERT_EQ(cli.ask("mode"), "ok") << c.genmove;
        EXPECT_EQ(cli.ask("click 5 5"), c.reply) << c.genmove;
        EXPECT_EQ(cli.show()["record"], json::parse(c.record)) << c.genmove;
        EXPECT_EQ(cli.finish(), 0);
        EXPECT_EQ(cli.errorOutput(), "") << c.genmove;
    }
}

#ifdef FAKE_GTP_PATH
// `genmove`: the chosen opponent plays the side to move once, in either mode, and the mode stays.
// The fake engine answers with the first free point of its own board (A1, column 1 row 9), which
// it starts empty: where black took that point the referee refuses it and a substitute is played.
TEST(CliPlayMode, GenmovePlaysOneMoveOfTheSideToMoveInEitherModeAndKeepsTheMode) {
    const struct {
        bool machine;
        bool blackFirst;   // black takes 1 9 before the engine's move, which is then white's
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "machine " << c.machine << ", black first " << c.blackFirst);
        CliProcess cli({}, {{"QUELDA_GNUGO", FAKE_GTP_PATH}});
        if (c.blackFirst) ASSERT_EQ(cli.ask("click 1 9"), "ok");
        if (c.machine) ASSERT_EQ(cli.ask("mode"), "ok");
        EXPECT_EQ(cli.ask("genmove"), "ok");
        const json state = cli.show();
        const int moves = c.blackFirst ? 2 : 1;
        ASSERT_EQ(state["moveCount"], moves);
        const json point = state["record"][moves - 1];
        ASSERT_TRUE(isBoardPoint(point, 9)) << point;
        if (c.blackFirst) EXPECT_NE(point, json::parse("[1,9]"));
        EXPECT_EQ(state["display"][point[0].get<int>()][point[1].get<int>()], moves == 1 ? 1 : -1);
        EXPECT_EQ(state["playMode"], c.machine ? 2 : 0);
        EXPECT_EQ(childProcesses(cli.pid()).size(), c.machine ? 1u : 0u);
        EXPECT_EQ(cli.ask("genmove now"), "error: genmove takes no arguments");
        EXPECT_EQ(cli.finish(), 0);
    }
}

// An engine that floods its answer is given up on while it still runs: it is killed, and the
// program waits to see it gone before it ends, so nothing is written to standard error.
TEST(CliPlayMode, AnEngineGivenUpOnEndsBeforeTheProgramDoes) {
    CliProcess cli({}, {{"QUELDA_GNUGO", FAKE_GTP_PATH}, {"FAKE_GTP_GENMOVE", "flood"}, {"FAKE_GTP_AFTER", "0"}});
    ASSERT_EQ(cli.ask("mode"), "ok");
    EXPECT_EQ(cli.ask("click 5 5"), "读取管道消息失败!");
    cli.send("quit");
    EXPECT_EQ(cli.finish(), 0);
    EXPECT_EQ(cli.errorOutput(), "");
}
#endif

} // namespace
} // namespace quelda::test
