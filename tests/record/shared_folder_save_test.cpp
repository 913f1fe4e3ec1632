// Saves in folders that several users share: one user's links and swaps must never send another
// user's save onto a file of the saver's that it did not name, and a save never opens a file to
// more people than it was open to. The users are played by forked children with their own ids.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "record/file_io.h"
#include "tests/support/other_user.h"
#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;

namespace quelda {
namespace {

constexpr const char* kSaveFailed = "保存文档失败。";
constexpr gid_t kTeam = 4700;
const test::UserId kAlice{4701, 4701, {kTeam}};
const test::UserId kBob{4702, 4702, {kTeam}};
const test::UserId kCarol{4703, 4703, {}};

class SharedFolderSave : public test::ScratchFolderTest {
protected:
    SharedFolderSave() : ScratchFolderTest("quelda-shared-save") {}

    void SetUp() override {
        ScratchFolderTest::SetUp();
        ::chmod(dir.c_str(), 0755);
    }
    // A folder of `owner`'s with `mode`.
    fs::path folder(const std::string& name, uid_t owner, gid_t group, mode_t mode) const {
        const fs::path made = dir / name;
        fs::create_directory(made);
        EXPECT_EQ(::chown(made.c_str(), owner, group), 0);
        EXPECT_EQ(::chmod(made.c_str(), mode), 0);
        return made;
    }
    static void file(const fs::path& at, const std::string& bytes, uid_t owner, mode_t mode) {
        write(at, bytes);
        EXPECT_EQ(::chown(at.c_str(), owner, static_cast<gid_t>(-1)), 0);
        EXPECT_EQ(::chmod(at.c_str(), mode), 0);
    }
    static void link(const fs::path& to, const fs::path& at, uid_t owner) {
        fs::create_symlink(to, at);
        EXPECT_EQ(::lchown(at.c_str(), owner, kTeam), 0);
    }
    // Alice's private folder with her game, which the links of the tables lead to.
    fs::path alicesGames() const {
        const fs::path master = folder("master", kAlice.uid, kAlice.gid, 0700);
        file(master / "game.dvk", "master game", kAlice.uid, 0600);
        return master;
    }
    // Alice saves `target`: the save either reaches her game through what stands on the way or
    // is refused and writes nothing. Her game is as before afterwards.
    static void expectAlicesSave(const fs::path& target, const fs::path& master, bool followed) {
        const test::ChildOutcome alice = test::runInChild(kAlice, [&] {
            const FileResult result = writeWholeFile(target.string(), "the record", kSaveFailed);
            return result.ok ? std::string("ok") : result.message;
        });
        EXPECT_EQ(alice.output, followed ? "ok" : kSaveFailed);
        EXPECT_EQ(read(master / "game.dvk"), followed ? "the record" : "master game");
        EXPECT_EQ(filesIn(master), std::vector<std::string>{"game.dvk"});
        file(master / "game.dvk", "master game", kAlice.uid, 0600);
    }
};

#define NEEDS_ROOT()                                                                           \
    if (::geteuid() != 0) GTEST_SKIP() << "acting as two other users needs root"

// Bob, in a child of his own, exchanges the two names in `folder` over and over until he is ended.
class Swapper {
public:
    Swapper(const fs::path& a, const fs::path& b) {
        pid_ = ::fork();
        if (pid_ != 0) return;
        if (::setgroups(1, &kTeam) != 0 || ::setresgid(kBob.gid, kBob.gid, kBob.gid) != 0 ||
            ::setresuid(kBob.uid, kBob.uid, kBob.uid) != 0)
            ::_exit(125);
        for (;;) ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
    }
    ~Swapper() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_;
};

constexpr int kRacedSaves = 5000;

// Alice saves `target` kRacedSaves times while Bob swaps names on her way; after every save her
// private file must be as it was. The first save that changed it, or "" when none did. How often
// Bob's swap lands between her checks is the scheduler's affair: only the harm is looked at.
std::string firstSaveThatChanged(const fs::path& target, const fs::path& privateFile) {
    const test::ChildOutcome alice = test::runInChild(kAlice, [&] {
        for (int i = 0; i < kRacedSaves; ++i) {
            writeWholeFile(target.string(), "the record", kSaveFailed);
            std::ifstream in(privateFile, std::ios::binary);
            const std::string now{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (now != "private notes") return "save " + std::to_string(i + 1) + " wrote " + now;
        }
        return std::string();
    });
    return alice.status == 0 ? alice.output : "Alice's child ended with " + std::to_string(alice.status);
}

// Bob swaps names in the team's folder while Alice saves, towards her private file: his link
// with her own link to her game, or his folder holding such a link with her own folder (inside
// his folder nothing is shared, but it is his). Each save uses what was checked, and never
// goes through his.
TEST_F(SharedFolderSave, ASwapWhileTheSaveRunsNeverSendsItToAnotherFile) {
    NEEDS_ROOT();
    const fs::path home = folder("alice", kAlice.uid, kAlice.gid, 0700);
    file(home / "private", "private notes", kAlice.uid, 0600);

    const fs::path links = folder("links", 0, kTeam, 02770);
    link(home / "game.dvk", links / "game.dvk", kAlice.uid);
    link(home / "private", links / "swap.dvk", kBob.uid);

    folder("folders", 0, kTeam, 02770);
    const fs::path hers = folder("folders/alice's", kAlice.uid, kTeam, 0755);
    const fs::path his = folder("folders/bob's", kBob.uid, kTeam, 0755);
    link(home / "private", his / "game.dvk", kBob.uid);

    const struct {
        const char* name;
        fs::path target, swapped, with;
    } races[] = {
        {"links", links / "game.dvk", links / "game.dvk", links / "swap.dvk"},
        {"folders", hers / "game.dvk", hers, his},
    };
    for (const auto& race : races) {
        SCOPED_TRACE(race.name);
        const Swapper bob(race.swapped, race.with);
        ASSERT_TRUE(bob.started());
        EXPECT_EQ(firstSaveThatChanged(race.target, home / "private"), "");
        EXPECT_EQ(read(home / "private"), "private notes");
    }
}

// Bob's link stands where Alice's path goes through: as a folder on the way or as the file
// itself, in a sticky folder or one the team may write. Alice's save is refused and writes
// nothing; her own links on the same way are followed.
TEST_F(SharedFolderSave, ANeighboursLinkAnywhereInThePathIsRefused) {
    NEEDS_ROOT();
    const fs::path master = alicesGames();
    const fs::path sticky = folder("sticky", 0, 0, 01777);
    const fs::path team = folder("team", 0, kTeam, 02770);
    struct Case {
        const char* name;
        fs::path link, to;
        uid_t owner;
        std::string save;   // relative to the link
        bool followed;
    };
    const Case cases[] = {
        {"Bob's folder link, sticky folder", sticky / "alice", master, kBob.uid, "game.dvk", false},
        {"Bob's folder link, team folder", team / "alice", master, kBob.uid, "game.dvk", false},
        {"Bob's file link, team folder", team / "game.dvk", master / "game.dvk", kBob.uid, "", false},
        {"Bob's link to Alice's own link", team / "via", sticky / "mine", kBob.uid, "game.dvk", false},
        {"Alice's folder link, sticky folder", sticky / "mine", master, kAlice.uid, "game.dvk", true},
        {"the folder owner's link", team / "owner's", master, 0, "game.dvk", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!fs::is_symlink(c.link)) link(c.to, c.link, c.owner);
        expectAlicesSave(c.save.empty() ? c.link : c.link / c.save, master, c.followed);
    }
}

// A folder of someone's stands where Alice's path goes through, holding a link to her game. In a
// folder others may write, only her own folders, root's and the shared folder owner's are taken,
// and beyond one of the owner's every link and folder is held to the same rule. Where nobody but
// its owner writes, the path she named is hers to choose.
TEST_F(SharedFolderSave, ANeighboursFolderInASharedFolderIsRefused) {
    NEEDS_ROOT();
    const fs::path master = alicesGames();
    const fs::path sticky = folder("sticky", 0, 0, 01777);
    const fs::path team = folder("team", 0, kTeam, 02770);
    const fs::path carols = folder("carol's team", kCarol.uid, kTeam, 02770);
    const fs::path plain = folder("plain", 0, 0, 0755);
    struct Case {
        const char* name;
        fs::path in;
        uid_t folderOwner, linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"Bob's folder, team folder", team, kBob.uid, kBob.uid, false},
        {"Bob's folder, sticky folder", sticky, kBob.uid, kBob.uid, false},
        {"Bob's folder holding her link", team, kBob.uid, kAlice.uid, false},
        {"her own folder", team, kAlice.uid, kAlice.uid, true},
        {"root's folder", team, 0, 0, true},
        {"the team folder owner's", carols, kCarol.uid, kCarol.uid, true},
        {"Bob's link beyond the owner's folder", carols, kCarol.uid, kBob.uid, false},
        {"Bob's folder where only root writes", plain, kBob.uid, kBob.uid, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path between = folder((c.in / c.name).lexically_relative(dir).string(), c.folderOwner, kTeam, 0755);
        link(master / "game.dvk", between / "game.dvk", c.linkOwner);
        expectAlicesSave(between / "game.dvk", master, c.followed);
    }
}

// The kernel's binary form of an access list: a version, then (tag, permissions, id) entries.
std::string accessList(std::initializer_list<std::tuple<uint16_t, uint16_t, uint32_t>> entries) {
    const uint32_t version = 2;
    std::string list(reinterpret_cast<const char*>(&version), 4);
    for (const auto& [tag, perm, id] : entries) {
        char entry[8];
        std::memcpy(entry, &tag, 2);
        std::memcpy(entry + 2, &perm, 2);
        std::memcpy(entry + 4, &id, 4);
        list.append(entry, 8);
    }
    return list;
}
constexpr uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20;
constexpr uint32_t kNoId = 0xFFFFFFFF;

std::string attributeOf(const fs::path& file, const char* name) {
    std::string value(256, '\0');
    const ssize_t n = ::getxattr(file.c_str(), name, value.data(), value.size());
    return n < 0 ? std::string("none") : value.substr(0, static_cast<size_t>(n));
}

// The folder gives Carol read and write on every new file. A save replaces the file with a new
// one, which must have the access the replaced file had, not the folder's.
TEST_F(SharedFolderSave, AFoldersDefaultAccessListDoesNotWidenASavedFile) {
    const fs::path games = dir / "games";
    fs::create_directory(games);
    const std::string folderDefault = accessList(
        {{kUserObj, 6, kNoId}, {kUser, 6, kCarol.uid}, {kGroupObj, 6, kNoId}, {kMask, 6, kNoId}, {kOther, 0, kNoId}});
    if (::setxattr(games.c_str(), "system.posix_acl_default", folderDefault.data(), folderDefault.size(), 0) != 0)
        GTEST_SKIP() << "this file system keeps no access lists";
    const std::string ownList =
        accessList({{kUserObj, 6, kNoId}, {kUser, 4, kCarol.uid}, {kGroupObj, 4, kNoId}, {kMask, 4, kNoId}, {kOther, 0, kNoId}});
    struct Case {
        const char* name;
        mode_t mode;
        std::string list;   // empty: none
    };
    const Case cases[] = {
        {"group reads", 0640, ""},
        {"group writes", 0660, ""},
        {"its own list", 0640, ownList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = games / (std::string(c.name) + ".dvk");
        const int made = ::open(target.c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(made, 0);
        ::close(made);
        ASSERT_EQ(::removexattr(target.c_str(), "system.posix_acl_access"), 0);
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        if (!c.list.empty()) {
            ASSERT_EQ(::setxattr(target.c_str(), "system.posix_acl_access", c.list.data(), c.list.size(), 0), 0);
        }
        const std::string before = attributeOf(target, "system.posix_acl_access");

        ASSERT_TRUE(writeWholeFile(target.string(), "the record", kSaveFailed).ok);
        EXPECT_EQ(read(target), "the record");
        EXPECT_EQ(attributeOf(target, "system.posix_acl_access"), before);
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, static_cast<fs::perms>(c.mode));
    }
}

// The folder gives Carol read and write on every new file, and she watches it. While a save
// writes its temporary file she may open nothing of it, whatever the record's mode: the save
// stops there and a child of hers tries. After the save the record has its own access (or, new,
// the folder's).
TEST_F(SharedFolderSave, ANeighbourNeverOpensTheTemporaryFileUnderADefaultAccessList) {
    NEEDS_ROOT();
    const fs::path games = dir / "games";
    fs::create_directory(games);
    const std::string folderDefault = accessList(
        {{kUserObj, 6, kNoId}, {kUser, 6, kCarol.uid}, {kGroupObj, 6, kNoId}, {kMask, 6, kNoId}, {kOther, 4, kNoId}});
    if (::setxattr(games.c_str(), "system.posix_acl_default", folderDefault.data(), folderDefault.size(), 0) != 0)
        GTEST_SKIP() << "this file system keeps no access lists";
    struct Case {
        const char* name;
        mode_t mode;   // 0: a new record
        bool carolAfter;   // Carol may open the saved record for writing
    };
    const Case cases[] = {{"group reads", 0640, false}, {"group writes", 0660, false}, {"new", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = games / (std::string(c.name) + ".dvk");
        if (c.mode != 0) {
            file(target, "old", 0, c.mode);
            ASSERT_EQ(::removexattr(target.c_str(), "system.posix_acl_access"), 0);
            ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        }
        auto carolOpens = [](const fs::path& at) {
            return test::runInChild(kCarol, [&] {
                std::string opened;
                for (const auto& [flags, what] : {std::pair{O_RDONLY, "read "}, std::pair{O_WRONLY, "write "}}) {
                    const int fd = ::open(at.c_str(), flags | O_NOFOLLOW);
                    if (fd >= 0) opened += what;
                    if (fd >= 0) ::close(fd);
                }
                return opened;
            }).output;
        };
        std::string whileWritten = "not reached";
        mode_t modeWhileWritten = 0;
        detail::setTemporaryWrittenHook([&](const std::string& temporary) {
            struct stat status {};
            ::stat((games / temporary).c_str(), &status);
            modeWhileWritten = status.st_mode & 0777;
            whileWritten = carolOpens(games / temporary);
        });
        const FileResult saved = writeWholeFile(target.string(), "the record", kSaveFailed);
        detail::setTemporaryWrittenHook(nullptr);
        ASSERT_TRUE(saved.ok) << saved.message;
        EXPECT_EQ(whileWritten, "");
        EXPECT_EQ(modeWhileWritten, 0600u) << std::oct << modeWhileWritten;
        EXPECT_EQ(read(target), "the record");
        EXPECT_EQ(carolOpens(target), c.carolAfter ? "read write " : "");
        EXPECT_EQ(filesIn(games).size(), &c - cases + 1);   // nothing else left there
    }
}

} // namespace
} // namespace quelda
