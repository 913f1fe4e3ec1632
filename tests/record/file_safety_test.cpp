// Files that are not what a record command expects: pipes, devices, huge files, links planted
// next to a save, shared files with their own mode and owner, names at the length limit.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "record/client_doc.h"
#include "record/file_io.h"
#include "record/record_file.h"
#include "record/sgf.h"
#include "tests/support/position_edit.h"
#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;

namespace quelda {
namespace {

class FileSafety : public test::ScratchFolderTest {
protected:
    FileSafety() : ScratchFolderTest("quelda-file-safety") {}

    // A modified game of two moves, shown at its end.
    static CClientDoc playedGame() {
        CClientDoc doc;
        doc.placeMove(4, 4, false);
        doc.placeMove(5, 5, false);
        return doc;
    }
    static void expectUnchanged(const CClientDoc& doc) {
        EXPECT_EQ(doc.moveList(), (MoveList{{4, 4}, {5, 5}}));
        EXPECT_EQ(doc.moveCount(), 2);
        EXPECT_TRUE(doc.recordModified());
        EXPECT_EQ(doc.pathName, "");
        EXPECT_EQ(doc.title, "Quelda");
    }

};

using Command = FileResult (*)(CClientDoc&, const std::string&);
const struct {
    const char* name;
    Command run;
    const char* failure;
} kCommands[] = {
    {"open", [](CClientDoc& d, const std::string& p) { return d.openRecord(p); }, "打开文档失败。"},
    {"import", [](CClientDoc& d, const std::string& p) { return d.importSgf(p); }, "打开文档失败。"},
    {"save", [](CClientDoc& d, const std::string& p) { return d.saveRecord(p); }, "保存文档失败。"},
    {"export", [](CClientDoc& d, const std::string& p) { return d.exportSgf(p); }, "保存文档失败。"},
};

// A pipe nobody writes to would hold an open or a read for ever, one nobody reads would hold a
// save; /dev/zero never ends. Each is refused at once and leaves game and file alone.
TEST_F(FileSafety, PipesAndDevicesAreRefusedWithTheCommandsMessage) {
    const std::string fifo = path("pipe.dvk");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& target : {fifo, std::string("/dev/zero"), std::string("/dev/null")}) {
        for (const auto& command : kCommands) {
            SCOPED_TRACE(target + " " + command.name);
            CClientDoc doc = playedGame();
            const FileResult result = command.run(doc, target);
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.message, command.failure);
            expectUnchanged(doc);
        }
    }
    struct stat status {};
    ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"pipe.dvk"});
}

TEST_F(FileSafety, FilesBeyondTheReadBoundAreRefusedUnread) {
    // Sparse: the size costs no disk.
    const std::string atBound = path("at bound.sgf");
    const std::string beyond = path("beyond.dvk");
    write(atBound, "");
    write(beyond, "");
    fs::resize_file(atBound, kMaxReadBytes);
    fs::resize_file(beyond, kMaxReadBytes + 1);

    const FileRead whole = readWholeFile(atBound, "x");
    EXPECT_TRUE(whole.result.ok);
    EXPECT_EQ(whole.bytes.size(), static_cast<size_t>(kMaxReadBytes));

    for (const auto& command : {kCommands[0], kCommands[1]}) {
        SCOPED_TRACE(command.name);
        CClientDoc doc = playedGame();
        const FileResult result = command.run(doc, beyond);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, "文件 " + beyond + " 过大（超过64MB），不能打开。");
        expectUnchanged(doc);
    }
}

// The temporary file's name is drawn at random; here the draws are fixed so that a link waits
// at them, to the user's own file and to a name not yet taken.
TEST_F(FileSafety, ALinkPlantedAtTheTemporaryNameIsNeverFollowed) {
    const std::string victim = path("victim");
    write(victim, "the user's own file");
    const std::string target = path("game.dvk");
    write(target, "old");
    for (const std::string& pointsAt : {victim, path("not yet there")}) {
        SCOPED_TRACE(pointsAt);
        fs::remove(path(".planted"));
        fs::create_symlink(pointsAt, path(".planted"));

        // The planted name is passed over for the next one.
        const std::vector<std::string> draws{".planted", ".free"};
        size_t next = 0;
        const FileResult saved = detail::writeWholeFile(target, "new", "failed",
                                                        [&] { return draws.at(next++); });
        EXPECT_TRUE(saved.ok) << saved.message;
        EXPECT_EQ(read(target), "new");
        write(target, "old");

        // Nothing but planted names: the save fails and writes nowhere.
        const FileResult refused = detail::writeWholeFile(target, "new", "failed",
                                                          [] { return std::string(".planted"); });
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.message, "failed");
        EXPECT_EQ(read(target), "old");

        EXPECT_EQ(read(victim), "the user's own file");
        EXPECT_FALSE(fs::exists(path("not yet there")));
        EXPECT_TRUE(fs::is_symlink(path(".planted")));
        EXPECT_EQ(fs::read_symlink(path(".planted")), pointsAt);
    }
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{".planted", "game.dvk", "victim"}));
}

TEST_F(FileSafety, ASaveKeepsTheReplacedFilesModeAndOwnerAndANewFileFollowsTheUmask) {
    const mode_t savedMask = ::umask(022);
    struct Case {
        const char* name;
        mode_t existing;   // 0: no file there before
        mode_t expected;
    };
    const Case cases[] = {
        {"private", 0600, 0600}, {"shared with the group", 0660, 0660}, {"read by all", 0644, 0644},
        {"new", 0, 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path(c.name);
        if (c.existing != 0) {
            write(file, "old");
            ASSERT_EQ(::chmod(file.c_str(), c.existing), 0);
        }
        CClientDoc doc = playedGame();
        ASSERT_TRUE(doc.saveRecord(file).ok);
        struct stat status {};
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.expected);
    }
    ::umask(077);
    CClientDoc doc = playedGame();
    ASSERT_TRUE(doc.exportSgf(path("under 077.sgf")).ok);
    EXPECT_EQ(fs::status(path("under 077.sgf")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    ::umask(savedMask);

    // Only root may hand a file to someone else: there the owner and group stay the team's.
    if (::geteuid() == 0) {
        const std::string shared = path("team.dvk");
        write(shared, "old");
        ASSERT_EQ(::chown(shared.c_str(), 4321, 8765), 0);
        ASSERT_EQ(::chmod(shared.c_str(), 0664), 0);
        ASSERT_TRUE(doc.saveRecord(shared).ok);
        struct stat status {};
        ASSERT_EQ(::stat(shared.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, 4321u);
        EXPECT_EQ(status.st_gid, 8765u);
        EXPECT_EQ(status.st_mode & 07777, 0664u);
    }
}

TEST_F(FileSafety, ANameAtTheFoldersLimitSavesAndOpens) {
    const std::string name = std::string(251, 'n') + ".dvk";   // 255 bytes
    const std::string file = path(name);
    CClientDoc doc = playedGame();
    ASSERT_TRUE(doc.saveRecord(file).ok);
    ASSERT_TRUE(doc.saveRecord(file).ok);   // and over the file it made
    CClientDoc reopened;
    ASSERT_TRUE(reopened.openRecord(file).ok);
    EXPECT_EQ(reopened.moveList(), doc.moveList());
    EXPECT_EQ(filesInDir(), std::vector<std::string>{name});
}

// `owner`'s link at `folder / "game.dvk"` to `notes`; the folder is made by the caller.
void plantLink(const fs::path& folder, const std::string& notes, uid_t owner) {
    const fs::path link = folder / "game.dvk";
    fs::create_symlink(notes, link);
    ASSERT_EQ(::lchown(link.c_str(), owner, static_cast<gid_t>(-1)), 0);
}

// The saver's own link in a sticky folder is followed; so is the saver's own dangling link, to
// the file it names, which the save makes (the link stays).
TEST_F(FileSafety, TheSaversOwnLinkAtTheTargetIsFollowed) {
    const fs::path sticky = dir / "sticky";
    fs::create_directory(sticky);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    const std::string notes = path("notes.txt");
    write(notes, "private notes");
    plantLink(sticky, notes, ::geteuid());
    const Bytes record = encodeRecord(playedGame().moveList());
    const std::string savedBytes(record.begin(), record.end());

    CClientDoc doc = playedGame();
    ASSERT_TRUE(doc.saveRecord((sticky / "game.dvk").string()).ok);
    EXPECT_TRUE(fs::is_symlink(sticky / "game.dvk"));
    EXPECT_EQ(read(notes), savedBytes);

    const std::string dangling = path("dangling.dvk");
    fs::create_symlink("made.dvk", dangling);
    ASSERT_TRUE(doc.saveRecord(dangling).ok);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(read(path("made.dvk")), savedBytes);
}

// In a shared folder (sticky, or open to a group or everyone) another user's link at the target
// is followed only when it is the folder owner's; a neighbour's fails the save and the file it
// names keeps its contents. Where only the folder's owner may make links, they stand.
TEST_F(FileSafety, AnotherUsersLinkAtTheTargetIsFollowedOnlyWhenTheFolderOwners) {
    if (::geteuid() != 0) GTEST_SKIP() << "links and folders of other users need root";
    constexpr uid_t kFolderOwner = 4321, kNeighbour = 65534, kRoot = 0;
    struct Case {
        const char* name;
        uid_t folderOwner, linkOwner;
        mode_t folderMode;
        bool followed;
    };
    const Case cases[] = {
        {"the folder owner's", kFolderOwner, kFolderOwner, 01777, true},
        {"a neighbour's in a sticky folder", kRoot, kNeighbour, 01777, false},
        {"a neighbour's in a group's folder", kRoot, kNeighbour, 0775, false},
        {"another's where only the owner writes", kRoot, kNeighbour, 0755, true},
    };
    const Bytes record = encodeRecord(playedGame().moveList());
    const std::string savedBytes(record.begin(), record.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path shared = dir / c.name;
        fs::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        const std::string notes = path("notes.txt");
        write(notes, "private notes");
        plantLink(shared, notes, c.linkOwner);

        CClientDoc doc = playedGame();
        const FileResult result = doc.saveRecord((shared / "game.dvk").string());
        EXPECT_EQ(result.ok, c.followed) << result.message;
        EXPECT_TRUE(fs::is_symlink(shared / "game.dvk"));
        EXPECT_EQ(filesIn(shared), std::vector<std::string>{"game.dvk"});
        if (c.followed) {
            EXPECT_EQ(read(notes), savedBytes);
        } else {
            EXPECT_EQ(result.message, "保存文档失败。");
            EXPECT_EQ(read(notes), "private notes");
            expectUnchanged(doc);
        }
    }
}

// A colleague's rights given by an access control list, and the user's own attributes, stay
// with the file across a save.
TEST_F(FileSafety, TheAccessListAndTheUsersAttributesSurviveASave) {
    const std::string file = path("team.dvk");
    write(file, "old");
    // Owner rw, user 4321 rw, group r, mask rw, others nothing: the kernel's binary form.
    const auto entry = [](uint16_t tag, uint16_t perm, uint32_t id) {
        std::string e(8, '\0');
        std::memcpy(e.data(), &tag, 2);
        std::memcpy(e.data() + 2, &perm, 2);
        std::memcpy(e.data() + 4, &id, 4);
        return e;
    };
    const uint32_t version = 2, none = 0xFFFFFFFF;
    std::string acl(reinterpret_cast<const char*>(&version), 4);
    acl += entry(0x01, 6, none) + entry(0x02, 6, 4321) + entry(0x04, 4, none) + entry(0x10, 6, none) +
           entry(0x20, 0, none);
    if (::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
        ::setxattr(file.c_str(), "user.quelda.note", "kept", 4, 0) != 0)
        GTEST_SKIP() << "this file system keeps no access lists or user attributes";

    CClientDoc doc = playedGame();
    ASSERT_TRUE(doc.saveRecord(file).ok);
    const auto attribute = [&](const char* name) {
        std::string value(256, '\0');
        const ssize_t n = ::getxattr(file.c_str(), name, value.data(), value.size());
        value.resize(n < 0 ? 0 : static_cast<size_t>(n));
        return value;
    };
    EXPECT_EQ(attribute("system.posix_acl_access"), acl);
    EXPECT_EQ(attribute("user.quelda.note"), "kept");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);
}

// A file the user may write in a folder the user may not: saved where it is, the same file.
TEST_F(FileSafety, AWritableFileInAFolderClosedToTheSaverIsSavedInPlace) {
    const std::string file = path("game.dvk");
    write(file, std::string(100, 'x'));   // longer than the record: the rest is cut off
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    fs::permissions(dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Root ignores folder permissions: the save runs as an ordinary user, whose cache folder
    // keeps the old contents meanwhile.
    const bool asRoot = ::geteuid() == 0;
    const fs::path cache = fs::temp_directory_path() / ("quelda-cache-" + std::to_string(::getpid()));
    fs::create_directories(cache);
    if (asRoot) {
        ASSERT_EQ(::chown(cache.c_str(), 65534, 65534), 0);
    }
    const char* cacheBefore = std::getenv("XDG_CACHE_HOME");
    const std::string cacheWas = cacheBefore ? cacheBefore : "";
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    if (asRoot && ::seteuid(65534) != 0) GTEST_SKIP() << "cannot drop root to test permissions";
    CClientDoc doc = playedGame();
    const FileResult result = doc.saveRecord(file);
    if (asRoot) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    if (cacheBefore) ::setenv("XDG_CACHE_HOME", cacheWas.c_str(), 1);
    else ::unsetenv("XDG_CACHE_HOME");
    // Once the new contents are on the disk the copy is gone.
    EXPECT_TRUE(fs::is_empty(cache / "quelda"));
    fs::remove_all(cache);
    ASSERT_TRUE(result.ok) << result.message;
    const Bytes expected = encodeRecord(doc.moveList());
    EXPECT_EQ(read(file), std::string(expected.begin(), expected.end()));
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"game.dvk"});
    EXPECT_FALSE(doc.recordModified());
}

// The longest record the program may hold saves and opens again; an SGF import that would go
// beyond it (here 64 MiB-scale, two entries for every eight bytes) is refused before anything
// changes, and no pass or move fits after it.
TEST_F(FileSafety, NoRecordGrowsBeyondWhatItsFileCanHold) {
    std::string passes;
    const size_t sgfEntries = static_cast<size_t>(kMaxRecordEntries) + 1;
    passes.reserve(4 * sgfEntries + 1);
    for (size_t i = 0; i < sgfEntries; ++i) passes += ";B[]";
    passes += ';';
    write(path("passes.sgf"), passes);
    passes = std::string();
    CClientDoc doc = playedGame();
    const FileResult refused = doc.importSgf(path("passes.sgf"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, "棋谱不能超过8388607手，此操作未执行。");
    expectUnchanged(doc);
    EXPECT_TRUE(doc.hasRoomFor(kMaxRecordEntries - 2));
    EXPECT_FALSE(doc.hasRoomFor(kMaxRecordEntries - 1));

    test::editPosition(doc, [](GamePosition& p) {
        p.moveList.assign(static_cast<size_t>(kMaxRecordEntries), MovePoint{11, 10});
        p.moveCount = static_cast<int>(kMaxRecordEntries);
    });
    EXPECT_FALSE(doc.hasRoomFor(1));
    ASSERT_TRUE(doc.saveRecord(path("longest.dvk")).ok);
    CClientDoc reopened(9);
    ASSERT_TRUE(reopened.openRecord(path("longest.dvk")).ok);
    EXPECT_EQ(reopened.moveList().size(), static_cast<size_t>(kMaxRecordEntries));
    // Its SGF export is smaller than its record file.
    const std::string exported = exportSgf(MoveList(1000, MovePoint{21, 20}), 19);
    EXPECT_EQ(static_cast<int64_t>(exported.size()), exportedSgfBytesAtMost(1000));
}

} // namespace
} // namespace quelda
