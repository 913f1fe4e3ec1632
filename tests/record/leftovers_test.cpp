// What killed saves leave behind goes once it is old enough, and nothing else does: partial
// temporary files next to a saved file (at the next save there), copies in the recovery folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "record/file_io.h"
#include "record/in_place_save.h"
#include "record/leftovers.h"
#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace quelda {
namespace {

constexpr const char* kDigits = "0123456789abcdef";

class Leftovers : public test::ScratchFolderTest {
protected:
    Leftovers() : ScratchFolderTest("quelda-leftovers") {}

    // A file last written `age` ago.
    static void leftBehind(const fs::path& file, std::chrono::seconds age) {
        write(file, "part of a game");
        const struct timespec then{std::time(nullptr) - age.count(), 0};
        const struct timespec times[2] = {then, then};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    }
};

struct Leftover {
    std::string name;
    std::chrono::seconds age;
    bool removed;
};

// A save in the folder sweeps out the saver's partial files older than a day, and only those.
TEST_F(Leftovers, ASaveRemovesItsOwnPartialFilesOlderThanADayFromTheFolder) {
    const std::string partial = std::string(kTemporaryPrefix) + kDigits;
    const Leftover cases[] = {
        {partial, 25h, true},
        {partial.substr(0, partial.size() - 1) + "0", 23h, false},   // a save may still run
        {std::string(kTemporaryPrefix) + "notes", 48h, false},       // not a name a save gives
        {partial.substr(0, partial.size() - 1) + "X", 48h, false},
        {partial + "0", 48h, false},
        {"game.dvk.0123456789abcdef", 48h, false},                   // a copy's name, not here
    };
    for (const Leftover& c : cases) leftBehind(dir / c.name, c.age);
    fs::create_directory(dir / (std::string(kTemporaryPrefix) + "fedcba9876543210"));   // a folder
    const std::vector<std::string> before = filesInDir();

    ASSERT_TRUE(writeWholeFile(path("game.dvk"), "the record", "failed").ok);
    for (const Leftover& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_EQ(filesInDir().size(), before.size());   // one gone, the record come
    EXPECT_EQ(read(path("game.dvk")), "the record");
}

// Only the saver's own: another user's partial file in a shared folder stays, however old.
TEST_F(Leftovers, AnotherUsersPartialFileStays) {
    if (::geteuid() != 0) GTEST_SKIP() << "a file of another user's needs root";
    const fs::path theirs = dir / (std::string(kTemporaryPrefix) + kDigits);
    leftBehind(theirs, 48h);
    ASSERT_EQ(::chown(theirs.c_str(), 4702, 4702), 0);
    ASSERT_TRUE(writeWholeFile(path("game.dvk"), "the record", "failed").ok);
    EXPECT_TRUE(fs::exists(theirs));
}

// The recovery folder keeps copies for a week; partial copies go with them. Other files and
// folders there are not the program's.
TEST_F(Leftovers, RecoveryCopiesOlderThanAWeekAreRemoved) {
    const char* cacheBefore = std::getenv("XDG_CACHE_HOME");
    const std::string cacheWas = cacheBefore ? cacheBefore : "";
    ::setenv("XDG_CACHE_HOME", dir.c_str(), 1);
    const fs::path copies = recoveryFolder();
    ASSERT_EQ(copies, dir / "quelda");
    fs::create_directory(copies);
    const std::string copy = std::string("game.dvk.") + kDigits;
    const Leftover cases[] = {
        {copy, 8 * 24h, true},
        {"g." + std::string(kDigits), 8 * 24h, true},
        {std::string(kTemporaryPrefix) + kDigits, 8 * 24h, true},
        {"other.dvk." + std::string(kDigits), 6 * 24h, false},
        {"notes.txt", 30 * 24h, false},
        {"game.dvk", 30 * 24h, false},
        {"." + std::string(kDigits), 30 * 24h, false},
        {"game.dvk-" + std::string(kDigits), 30 * 24h, false},
    };
    for (const Leftover& c : cases) leftBehind(copies / c.name, c.age);

    removeOldRecoveryCopies();
    if (cacheBefore) ::setenv("XDG_CACHE_HOME", cacheWas.c_str(), 1);
    else ::unsetenv("XDG_CACHE_HOME");
    for (const Leftover& c : cases) EXPECT_EQ(fs::exists(copies / c.name), !c.removed) << c.name;
}

} // namespace
} // namespace quelda
