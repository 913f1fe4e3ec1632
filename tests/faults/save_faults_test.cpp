// Saves that cannot be completed: the folder of the open file vanishes, the file became a folder.
// The user's game must stay in memory and modified, and the file on disk must stay as it was. A
// full disk is tested on the real program under a file-size limit (tests/cli/file_safety_test).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "record/client_doc.h"
#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;

namespace quelda {
namespace {

class SaveFaults : public test::ScratchFolderTest {
protected:
    SaveFaults() : ScratchFolderTest("quelda-faults") {}

    // A saved game of three moves, opened (by another document: the one that saved it holds it
    // open already), with `extra` moves played on from its end.
    CClientDoc openedGameWithMoreMoves(const fs::path& file, int extra) {
        const MoveList three{{3, 3}, {7, 7}, {5, 5}};
        CClientDoc saver(19);
        for (const MovePoint p : three) saver.placeMove(p.column, p.row, false);
        EXPECT_TRUE(saver.saveRecord(file.string()).ok);
        CClientDoc doc(19);
        const FileResult opened = doc.openRecord(file.string());
        EXPECT_TRUE(opened.ok) << opened.message;
        EXPECT_EQ(doc.moveList(), three);
        doc.goToEnd();
        for (int i = 0; i < extra; ++i) doc.placeMove(1 + i % 19, 10 + i / 19, false);
        EXPECT_TRUE(doc.recordModified());
        return doc;
    }

};

TEST_F(SaveFaults, AFolderThatVanishedFailsWithItsMessageAndKeepsTheGame) {
    const fs::path folder = dir / "games";
    fs::create_directories(folder);
    const fs::path file = folder / "game.dvk";
    CClientDoc doc = openedGameWithMoreMoves(file, 2);
    const MoveList game = doc.moveList();
    fs::remove_all(folder);

    const FileResult result = doc.saveRecord(doc.pathName);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "没有找到 " + file.string() + "。");
    EXPECT_EQ(doc.moveList(), game);
    EXPECT_EQ(doc.moveCount(), static_cast<int>(game.size()));
    EXPECT_TRUE(doc.recordModified());
    EXPECT_EQ(doc.pathName, file.string());

    // Saved elsewhere, the game is whole.
    const fs::path elsewhere = dir / "rescued.dvk";
    ASSERT_TRUE(doc.saveRecord(elsewhere.string()).ok);
    CClientDoc reopened;
    ASSERT_TRUE(reopened.openRecord(elsewhere.string()).ok);
    EXPECT_EQ(reopened.moveList(), game);
}

TEST_F(SaveFaults, AFileReplacedByAFolderIsNotWrittenInto) {
    const fs::path file = dir / "game.dvk";
    CClientDoc doc = openedGameWithMoreMoves(file, 1);
    fs::remove(file);
    fs::create_directories(file / "inside");

    const FileResult result = doc.saveRecord(file.string());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "对 " + file.string() + " 的存取被拒绝。");
    EXPECT_EQ(filesIn(file), std::vector<std::string>{"inside"});
    EXPECT_TRUE(doc.recordModified());
}

} // namespace
} // namespace quelda
