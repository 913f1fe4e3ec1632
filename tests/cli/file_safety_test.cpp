// quelda-cli against files that are not what it expects: pipes and devices, a file-size limit
// (the stand-in for a full disk), names that are not UTF-8, records as long as a file may hold
// and memory that runs out.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

#include "tests/cli/cli_process.h"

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

// The copies of old contents that failed saves in place kept go at start once they are a week old.
TEST(CliFiles, RecoveryCopiesAWeekOldAreRemovedAtStart) {
    ScratchFolder files;
    const fs::path copies = fs::path(files.path("cache")) / "quelda";
    fs::create_directories(copies);
    const fs::path old = copies / "game.dvk.0123456789abcdef", recent = copies / "game.dvk.fedcba9876543210";
    for (const auto& [copy, days] : {std::pair{old, 8}, std::pair{recent, 6}}) {
        std::ofstream(copy) << "old contents";
        const struct timespec then{std::time(nullptr) - days * 24 * 3600, 0};
        const struct timespec times[2] = {then, then};
        ASSERT_EQ(::utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
    }
    CliProcess cli({}, {{"XDG_CACHE_HOME", files.path("cache")}});
    ASSERT_EQ(cli.ask("back"), "ignored");
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(recent));
    EXPECT_EQ(cli.finish(), 0);
}

// A record file with `count` entries, written with the long count.
using Entry = std::pair<int32_t, int32_t>;
std::string recordOf(uint32_t count, Entry (*entry)(uint32_t)) {
    std::string bytes("\xff\xff", 2);
    bytes.append(reinterpret_cast<const char*>(&count), 4);
    bytes.reserve(6 + 8 * size_t{count});
    for (uint32_t i = 0; i < count; ++i) {
        const Entry p = entry(i);
        bytes.append(reinterpret_cast<const char*>(&p.first), 4);
        bytes.append(reinterpret_cast<const char*>(&p.second), 4);
    }
    return bytes;
}

// At the longest record a file may hold, nothing more goes in: a pass, the passes to the eighth
// move and a click are refused with the message, and the record stays as long as it was.
TEST(CliFiles, PassesAndMovesBeyondTheLongestRecordAreRefused) {
    ScratchFolder files;
    constexpr uint32_t kLongest = 8'388'607;   // (64 MiB - 6 bytes) / 8
    files.write("longest.dvk", recordOf(kLongest, [](uint32_t) { return Entry{11, 10}; }));
    CliProcess cli({files.path("longest.dvk")});
    ASSERT_EQ(cli.ask("end"), "ok");
    const std::string refused = "棋谱不能超过8388607手，此操作未执行。";
    EXPECT_EQ(cli.ask("pass"), refused);
    EXPECT_EQ(cli.ask("passto8"), refused);
    EXPECT_EQ(cli.ask("click 5 5"), refused);
    EXPECT_EQ(cli.ask("save " + files.path("again.dvk")), "ok");
    EXPECT_EQ(fs::file_size(files.path("again.dvk")), 6u + 8u * kLongest);
    EXPECT_EQ(cli.ask("back"), "ok");
    EXPECT_EQ(cli.ask("pass"), "ok");   // in place of the last entry
    EXPECT_EQ(cli.finish(), 0);
}

// The whole address space of the program, as /proc tells it.
rlim_t addressSpaceOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    long kilobytes = 0;
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) kilobytes = std::stol(line.substr(7));
    return static_cast<rlim_t>(kilobytes) * 1024;
}

// The address space is closed at what the program holds once the record is open: the walk to
// the end cannot get its memory, says so, and leaves the game at the start of the record.
TEST(CliFiles, MemoryRunningOutOnTheWayToTheEndIsAMessageNotAnAbort) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator ends the program when memory runs out";
#endif
    ScratchFolder files;
    constexpr uint32_t kEntries = 200'000;
    files.write("long.dvk", recordOf(kEntries, [](uint32_t i) {
                    return Entry{static_cast<int32_t>(1 + i * 7 % 19), static_cast<int32_t>(1 + i / 19 % 19)};
                }));
    CliProcess cli({"--size", "19", files.path("long.dvk")});
    ASSERT_EQ(cli.ask("back"), "ignored");   // the record is open
    const rlim_t held = addressSpaceOf(cli.pid());
    ASSERT_GT(held, 0u);
    const struct rlimit closed{held, RLIM_INFINITY};
    ASSERT_EQ(::prlimit(cli.pid(), RLIMIT_AS, &closed, nullptr), 0);

    EXPECT_EQ(cli.ask("end"), "内存不足，此操作未执行，棋局保持原样。");
    const struct rlimit open{RLIM_INFINITY, RLIM_INFINITY};
    ASSERT_EQ(::prlimit(cli.pid(), RLIMIT_AS, &open, nullptr), 0);
    const json game = cli.show();
    EXPECT_EQ(game["moveCount"], 0);
    EXPECT_EQ(game["record"].size(), kEntries);
    EXPECT_EQ(game["label"], "");
    EXPECT_EQ(cli.finish(), 0);
}

// At the end of a long record the address space is closed at what the program holds: `show`
// (the whole record as JSON) and a step back get the message, a click (whose ko test may have to
// copy the record) its verdict or the message, and the game is the one at the end, as it was,
// once memory is there again.
TEST(CliFiles, MemoryRunningOutAtTheEndOfALongRecordKeepsTheGame) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator ends the program when memory runs out";
#endif
    ScratchFolder files;
    constexpr uint32_t kEntries = 1'000'000;
    // Passes, with a stone every 97 entries: a long record whose end is quick to reach.
    files.write("long.dvk", recordOf(kEntries, [](uint32_t i) {
                    return i % 97 == 0 ? Entry{static_cast<int32_t>(1 + i / 97 % 19), static_cast<int32_t>(1 + i / 1843 % 19)}
                                       : Entry{21, 20};
                }));
    CliProcess cli({"--size", "19", files.path("long.dvk")});
    ASSERT_EQ(cli.ask("end"), "ok");
    ASSERT_EQ(cli.ask("pass"), "ok");   // the ko test's copy of the record is behind
    const json atEnd = cli.show();
    const struct rlimit closed{addressSpaceOf(cli.pid()), RLIM_INFINITY};
    ASSERT_EQ(::prlimit(cli.pid(), RLIMIT_AS, &closed, nullptr), 0);

    const std::string outOfMemory = "内存不足，此操作未执行，棋局保持原样。";
    EXPECT_EQ(cli.ask("show"), outOfMemory);
    EXPECT_EQ(cli.ask("back"), outOfMemory);
    const std::string clicked = cli.ask("click 1 1");
    EXPECT_TRUE(clicked == "ok" || clicked == outOfMemory) << clicked;
    const struct rlimit open{RLIM_INFINITY, RLIM_INFINITY};
    ASSERT_EQ(::prlimit(cli.pid(), RLIMIT_AS, &open, nullptr), 0);
    json game = cli.show();
    if (clicked == "ok") {
        // The move went in after the whole record.
        EXPECT_EQ(game["record"].back(), json::parse("[1,1]"));
        EXPECT_EQ(game["moveCount"], atEnd["moveCount"].get<int>() + 1);
        game["record"].erase(game["record"].size() - 1);
        EXPECT_TRUE(game["record"] == atEnd["record"]);
    } else {
        EXPECT_TRUE(game == atEnd);
    }
    EXPECT_EQ(cli.finish(), 0);
}

} // namespace
} // namespace quelda::test
