// Saves in place (a file the saver may write in a folder it may not) that cannot finish: a
// file-size limit, a full disk, a write that stops half-way, a kill at any step. The old file
// stays byte for byte, or, after a kill, its copy in the user's cache folder is whole.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "record/file_io.h"
#include "record/in_place_save.h"
#include "tests/support/other_user.h"
#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;

namespace quelda {
namespace {

constexpr const char* kSaveFailed = "保存文档失败。";
// Root writes any folder: the saver is then another user.
const test::UserId kSaver{4711, 4711, {}};

class InPlaceSave : public test::ScratchFolderTest {
protected:
    InPlaceSave() : ScratchFolderTest("quelda-in-place") {}

    void SetUp() override {
        ScratchFolderTest::SetUp();
        ::chmod(dir.c_str(), 0755);
        games = dir / "games";
        cache = dir / "cache";
        fs::create_directory(games);
        fs::create_directory(cache);
    }
    void TearDown() override {
        ::chmod(games.c_str(), 0755);
        if (mounted) ::umount2(games.c_str(), MNT_DETACH);
        ScratchFolderTest::TearDown();
    }

    std::optional<test::UserId> saver() const {
        if (::geteuid() == 0) return kSaver;
        return std::nullopt;
    }
    // The saver's file in a folder the saver may not write.
    void placeOldFile() {
        write(games / "game.dvk", oldBytes);
        own(games / "game.dvk");
        own(cache);
        ASSERT_EQ(::chmod((games / "game.dvk").c_str(), 0644), 0);
        ASSERT_EQ(::chmod(games.c_str(), 0555), 0);
    }
    void own(const fs::path& path) const {
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(path.c_str(), kSaver.uid, kSaver.gid), 0);
        }
    }
    // The save as the saver, in a child: `prepare` runs there first (limits, hooks).
    test::ChildOutcome save(const std::function<void()>& prepare = {}) const {
        return test::runInChild(saver(), [&] {
            ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
            ::signal(SIGXFSZ, SIG_IGN);
            if (prepare) prepare();
            const FileResult result = writeWholeFile((games / "game.dvk").string(), newBytes, kSaveFailed);
            return result.ok ? std::string("ok") : result.message;
        });
    }
    // The copies of old contents the saves left.
    std::vector<fs::path> copiesLeft() const {
        std::vector<fs::path> copies;
        if (fs::exists(cache / "quelda"))
            for (const auto& entry : fs::directory_iterator(cache / "quelda")) copies.push_back(entry.path());
        return copies;
    }

    fs::path games, cache;
    bool mounted = false;
    const std::string oldBytes = std::string(100, 'o');
    const std::string newBytes = std::string(8192, 'n');
};

void limitFileSize(rlim_t bytes) {
    const struct rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(InPlaceSave, AFailedSaveLeavesTheOldFileAndNoCopy) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    const size_t oldSize = oldBytes.size();
    const Case cases[] = {
        {"a file-size limit below the new length", [] { limitFileSize(4096); }},
        // The limit falls once the room is taken: the write stops half-way, the old bytes go back.
        {"a write that stops half-way",
         [oldSize] {
             detail::setInPlaceStepHook([oldSize](detail::InPlaceStep step) {
                 if (step == detail::InPlaceStep::Reserved) limitFileSize(oldSize);
             });
         }},
    };
    placeOldFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ChildOutcome outcome = save(c.prepare);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.output, kSaveFailed);
        EXPECT_TRUE(read(games / "game.dvk") == oldBytes);
        EXPECT_EQ(copiesLeft(), std::vector<fs::path>{});
    }
    // Without a fault the new contents are there and the copy is gone.
    EXPECT_EQ(save().output, "ok");
    EXPECT_TRUE(read(games / "game.dvk") == newBytes);
    EXPECT_EQ(copiesLeft(), std::vector<fs::path>{});
    struct stat status {};
    ASSERT_EQ(::stat((cache / "quelda").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

// Neither the new contents nor the old ones can be written back: the copy stays, and the message
// says where it is.
TEST_F(InPlaceSave, WhenTheOldContentsCannotGoBackTheMessageNamesTheirCopy) {
    placeOldFile();
    const test::ChildOutcome outcome = save([] {
        detail::setInPlaceStepHook([](detail::InPlaceStep step) {
            if (step == detail::InPlaceStep::Reserved) limitFileSize(1);
        });
    });
    const std::vector<fs::path> copies = copiesLeft();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(outcome.output, "保存文档失败。原来的内容保存在 " + copies[0].string() + "。");
    EXPECT_EQ(read(copies[0]), oldBytes);
    EXPECT_EQ(fs::status(copies[0]).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Killed at each step from the copy to the sync: the old file is whole, or its copy is.
TEST_F(InPlaceSave, AKilledSaveLeavesTheOldFileOrItsWholeCopy) {
    placeOldFile();
    for (const detail::InPlaceStep at :
         {detail::InPlaceStep::Copied, detail::InPlaceStep::Reserved, detail::InPlaceStep::Written}) {
        SCOPED_TRACE(static_cast<int>(at));
        for (const fs::path& copy : copiesLeft()) fs::remove(copy);
        const test::ChildOutcome outcome = save([at] {
            detail::setInPlaceStepHook([at](detail::InPlaceStep step) {
                if (step == at) ::raise(SIGKILL);
            });
        });
        EXPECT_EQ(outcome.status, 128 + SIGKILL);
        const std::vector<fs::path> copies = copiesLeft();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(read(copies[0]), oldBytes);
        if (at == detail::InPlaceStep::Copied) {
            EXPECT_TRUE(read(games / "game.dvk") == oldBytes);
        }
        // The copy is named after the file it keeps.
        EXPECT_EQ(copies[0].filename().string().rfind("game.dvk.", 0), 0u);
        write(games / "game.dvk", oldBytes);
    }
}

// A small file system of its own, filled: the room for the new length cannot be had, so not a
// byte of the old file is touched.
TEST_F(InPlaceSave, AFullDiskLeavesTheOldFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    if (::mount("quelda-full", games.c_str(), "tmpfs", 0, "size=16k,mode=0755") != 0)
        GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno);
    mounted = true;
    placeOldFile();
    // Every page left goes to a filler the saver cannot touch.
    {
        ASSERT_EQ(::chmod(games.c_str(), 0755), 0);
        const int filler = ::open((games / "filler").c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(filler, 0);
        const std::string page(4096, 'f');
        while (::write(filler, page.data(), page.size()) > 0) {
        }
        ::close(filler);
        ASSERT_EQ(::chmod(games.c_str(), 0555), 0);
    }
    const test::ChildOutcome outcome = save();
    EXPECT_EQ(outcome.output, kSaveFailed);
    EXPECT_TRUE(read(games / "game.dvk") == oldBytes);
    EXPECT_EQ(copiesLeft(), std::vector<fs::path>{});
}

} // namespace
} // namespace quelda
