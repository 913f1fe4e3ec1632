// Files that are not what a record command expects: pipes, devices, huge files, links planted
// next to a save, shared files with their own mode and owner, names at the length limit.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "client_doc.h"
#include "scratch_folder.h"
#include "file_io.h"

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
        EXPECT_EQ(doc.moveList, (MoveList{{4, 4}, {5, 5}}));
        EXPECT_EQ(doc.moveCount, 2);
        EXPECT_TRUE(doc.recordModified);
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
    EXPECT_EQ(reopened.moveList, doc.moveList);
    EXPECT_EQ(filesInDir(), std::vector<std::string>{name});
}

} // namespace
} // namespace quelda
