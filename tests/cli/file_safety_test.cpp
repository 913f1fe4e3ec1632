// quelda-cli against files that are not what it expects: pipes and devices, a file-size limit
// (the stand-in for a full disk) and names that are not UTF-8.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/stat.h>

#include "cli_process.h"

namespace fs = std::filesystem;

namespace quelda::test {
namespace {

using nlohmann::json;

// A pipe without a writer would hold the open for ever; /dev/zero never ends.
TEST(CliFiles, PipesAndDevicesAreRefusedAtStartAndInCommands) {
    ScratchFolder files;
    const std::string fifo = files.path("pipe.dvk");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        CliProcess named({path});
        named.send("show");
        EXPECT_EQ(named.finish(), 1) << path;
        EXPECT_EQ(named.errorOutput(), "打开文档失败。\n");
        EXPECT_EQ(named.outputAfterReplies(), "");

        CliProcess cli;
        ASSERT_EQ(cli.ask("click 3 3"), "ok");
        const json before = cli.show();
        EXPECT_EQ(cli.ask("load " + path), "打开文档失败。");
        EXPECT_EQ(cli.ask("import " + path), "打开文档失败。");
        EXPECT_EQ(cli.ask("save " + path), "保存文档失败。");
        EXPECT_EQ(cli.ask("export " + path), "保存文档失败。");
        EXPECT_EQ(cli.show(), before);
        EXPECT_EQ(cli.finish(), 0);
    }
}

// The limit applies to the program alone (prlimit starts it with the limit set). Without the
// signal ignored the first write past it would end the program (status 153) and lose the game.
TEST(CliFiles, AFileSizeLimitFailsTheSaveAndKeepsTheOldFileAndTheGame) {
    if (!fs::exists("/usr/bin/prlimit")) GTEST_SKIP() << "prlimit is not installed";
    // The program must meet the signal with its default action unless it ignores it itself.
    std::signal(SIGXFSZ, SIG_DFL);
    ScratchFolder files;
    files.write("game.dvk", kThreeMoves);
    CliProcess cli({files.path("game.dvk")}, {}, {"/usr/bin/prlimit", "--fsize=100"});
    EXPECT_EQ(cli.ask("end"), "ok");
    for (int i = 0; i < 20; ++i) cli.ask("pass");   // 23 entries: 186 bytes
    const json game = cli.show();
    ASSERT_EQ(game["record"].size(), 23u);

    EXPECT_EQ(cli.ask("save " + files.path("game.dvk")), "保存文档失败。");
    EXPECT_EQ(cli.ask("export " + files.path("game.sgf")), "保存文档失败。");
    EXPECT_EQ(files.read("game.dvk"), kThreeMoves);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(fs::path(files.path("game.dvk")).parent_path()))
        left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"game.dvk"});   // no temporary file stays
    const json after = cli.show();
    EXPECT_EQ(after, game);
    EXPECT_EQ(after["recordModified"], true);
    EXPECT_EQ(cli.finish(), 0);
}

TEST(CliFiles, ARecordWhoseNameIsNotUtf8OpensFromTheCommandLine) {
    ScratchFolder files;
    const std::string name = "caf\xe9 \xff.dvk";   // Latin-1 and a byte no encoding gives
    files.write(name, kThreeMoves);
    CliProcess cli({files.path(name)});
    EXPECT_EQ(cli.show()["record"], json::parse("[[3,3],[7,7],[5,5]]"));
    EXPECT_EQ(cli.ask("save " + files.path("\xfe.dvk")), "ok");
    EXPECT_EQ(cli.finish(), 0);
    EXPECT_EQ(cli.errorOutput(), "");
    EXPECT_EQ(files.read("\xfe.dvk"), kThreeMoves);
}

} // namespace
} // namespace quelda::test
