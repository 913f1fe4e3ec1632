// The document's file commands: record files, SGF files, and what each leaves in the document.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "record/client_doc.h"
#include "rules/consistency.h"
#include "tests/record/position_snapshot.h"
#include "tests/support/position_edit.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/ten_moves.h"

namespace fs = std::filesystem;

namespace quelda {
namespace {

// Drives a CClientDoc through its file commands in a scratch folder and compares three things: the
// FileResult returned, the bytes on disk, and the document state left behind (move list, shown
// move, title, path, modified flag). Most tests play a short game, step back or clear the modified
// flag so that a wrong change would show, then run the command. The failing cases also check that
// neither the game nor an existing file was touched. The tests at the end leave the file commands
// for long replays and their progress reports, and for the stone colours after a removal.
class ClientDocFiles : public test::ScratchFolderTest {
protected:
    ClientDocFiles() : ScratchFolderTest("quelda-record-test") {}
};

// A two-byte count, then eight bytes per move: column and row as four-byte integers, low byte
// first. Three moves give 2 + 3 * 8 = 26 bytes. The length must be passed, because a string built
// from the literal alone would end at the first zero byte.
const std::string kThreeMovesFile("\x03\x00"
                                  "\x03\x00\x00\x00\x03\x00\x00\x00"
                                  "\x07\x00\x00\x00\x07\x00\x00\x00"
                                  "\x05\x00\x00\x00\x05\x00\x00\x00",
                                  26);

// Plays through placeMove instead of setting the list, so the document ends at the last move and
// counts as modified. Tests that need another start step back or call setRecordModified(false)
// afterwards.
void play(CClientDoc& doc, const MoveList& moves) {
    for (const MovePoint p : moves) doc.placeMove(p.column, p.row, false);
}

TEST_F(ClientDocFiles, SaveWritesTheWholeRecordAndOpenStartsAtTheEmptyBoard) {
    CClientDoc doc;
    play(doc, {{3, 3}, {7, 7}, {5, 5}});
    // Only the first of the three moves is still shown after both steps, yet the file must hold
    // all three.
    doc.stepBack();
    doc.stepBack();
    ASSERT_TRUE(doc.canSave());

    const std::string file = path("game.dvk");
    const FileResult saved = doc.saveRecord(file);
    EXPECT_TRUE(saved.ok);
    EXPECT_EQ(saved.message, "");
    EXPECT_EQ(read(file), kThreeMovesFile);
    EXPECT_FALSE(doc.canSave());
    EXPECT_EQ(doc.title, "game.dvk");
    EXPECT_EQ(doc.pathName, file);
    // The save may leave nothing beside its target, such as a temporary file.
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"game.dvk"});

    CClientDoc other;
    test::editPosition(other, [](GamePosition& p) { p.lastMoveLabel = "白"; });
    const FileResult opened = other.openRecord(file);
    EXPECT_TRUE(opened.ok);
    EXPECT_EQ(opened.message, "");
    EXPECT_EQ(other.moveList(), (MoveList{{3, 3}, {7, 7}, {5, 5}}));
    EXPECT_EQ(other.moveCount(), 0);
    EXPECT_EQ(other.holoBoard().at(3, 3), kEmpty);
    EXPECT_FALSE(other.canSave());
    EXPECT_TRUE(other.canGoForward());
    EXPECT_EQ(other.title, "game.dvk");
    EXPECT_EQ(other.lastMoveLabel(), "白");   // opening a file leaves the last label shown
}

TEST_F(ClientDocFiles, NewGameSavesAsTwoZeroBytes) {
    CClientDoc doc;
    EXPECT_EQ(doc.title, "Quelda");
    EXPECT_TRUE(doc.saveRecord(path("Quelda.dvk")).ok);
    // The length is given because the literal itself begins with a zero byte. An empty record is
    // just its two-byte count.
    EXPECT_EQ(read(path("Quelda.dvk")), std::string("\0\0", 2));
}

TEST_F(ClientDocFiles, OpeningOddFiles) {
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        std::string message;
        MoveList moves;
        std::string title;   // "Quelda" when the open ended in a new game
    };
    // An empty file passes as an empty record, but a file that ends inside the count is rejected
    // and leaves a new game. Once the count is whole, complete entries are kept: 23 bytes are 2
    // for the count, 16 for two moves and 5 of the third, so two moves remain and the result is
    // still ok, with a message.
    const Case cases[] = {
        {"zero bytes", "", true, "", {}, "odd.dvk"},
        {"one byte", "\x03", false, "非预期的文件格式。", {}, "Quelda"},
        {"inside the escaped count", "\xFF\xFF\x01", false, "非预期的文件格式。", {}, "Quelda"},
        {"ends inside the third entry", kThreeMovesFile.substr(0, 23), true,
         "棋谱文件不完整，只读入了前2手。", {{3, 3}, {7, 7}}, "odd.dvk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each case: the path is the same every time, and opening the path
        // already open reads nothing.
        CClientDoc doc;
        play(doc, {{4, 4}});   // a modified game that every one of these files replaces
        const std::string file = path("odd.dvk");
        write(file, c.bytes);
        const FileResult result = doc.openRecord(file);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(doc.moveList(), c.moves);
        EXPECT_EQ(doc.moveCount(), 0);
        EXPECT_EQ(doc.holoBoard().at(4, 4), kEmpty);
        EXPECT_FALSE(doc.recordModified());
        EXPECT_EQ(doc.title, c.title);
        EXPECT_EQ(doc.pathName, c.ok ? file : "");
    }
}

TEST_F(ClientDocFiles, FilesThatCannotBeOpenedLeaveTheGameAsItWas) {
    struct Case {
        std::string path;
        std::string message;
    };
    // The second path is the scratch folder itself, which exists but cannot be read as a file and
    // is reported as access denied.
    const Case cases[] = {
        {path("missing.dvk"), "没有找到 " + path("missing.dvk") + "。"},
        {dir.string(), "对 " + dir.string() + " 的存取被拒绝。"},
    };
    for (const Case& c : cases) {
        CClientDoc doc;
        play(doc, {{4, 4}, {5, 5}});
        // The unary plus turns each lambda into a plain function pointer; without it the two would
        // have different types and could not share one braced list. Both commands run on the same
        // document, so the second also starts from what the first failure left.
        for (auto run : {+[](CClientDoc& d, const std::string& p) { return d.openRecord(p); },
                         +[](CClientDoc& d, const std::string& p) { return d.importSgf(p); }}) {
            const FileResult result = run(doc, c.path);
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.message, c.message);
            EXPECT_EQ(doc.moveList(), (MoveList{{4, 4}, {5, 5}}));
            EXPECT_EQ(doc.moveCount(), 2);
            EXPECT_EQ(doc.title, "Quelda");
        }
    }
}

TEST_F(ClientDocFiles, OpeningThePathAlreadyOpenReadsNothing) {
    const std::string file = path("game.dvk");
    write(file, kThreeMovesFile);
    CClientDoc doc;
    ASSERT_TRUE(doc.openRecord(file).ok);
    // Moves off the empty board, where an open would put the document, so that a second read would
    // show in the move count.
    doc.stepForward();
    write(file, std::string("\0\0", 2));

    // The path is spelled with an extra "." folder, so comparing the two strings would not be
    // enough to recognise the same file. A real read would now find the empty record and drop all
    // three moves.
    EXPECT_TRUE(doc.openRecord((dir / "." / "game.dvk").string()).ok);
    EXPECT_EQ(doc.moveList().size(), 3u);
    EXPECT_EQ(doc.moveCount(), 1);
}

TEST_F(ClientDocFiles, FailedSaveLeavesTheOldFileAndNoPartialFile) {
    const std::string file = path("game.dvk");
    write(file, kThreeMovesFile);
    CClientDoc doc;
    play(doc, {{1, 1}});

    // Root ignores folder permissions: drop to an ordinary user for the save.
    fs::permissions(dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const bool asRoot = ::geteuid() == 0;
    if (asRoot && ::seteuid(65534) != 0) GTEST_SKIP() << "cannot drop root to test permissions";
    const FileResult result = doc.saveRecord(file);
    // This file does not exist yet, so the export would have to create it in the folder that has
    // just been closed to writing.
    const FileResult exported = doc.exportSgf(path("game.sgf"));
    if (asRoot) {
        // Only the effective user was changed, so the process can take root back. This comes
        // before the checks, so that reading the folder and all later work run as the user the
        // test began with.
        ASSERT_EQ(::seteuid(0), 0);
    }

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "对 " + file + " 的存取被拒绝。");
    EXPECT_FALSE(exported.ok);
    EXPECT_EQ(read(file), kThreeMovesFile);
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"game.dvk"});
    EXPECT_TRUE(doc.recordModified());
    EXPECT_EQ(doc.pathName, "");
    EXPECT_EQ(doc.title, "Quelda");
}

TEST_F(ClientDocFiles, SavingIntoAMissingFolderOrAFullDeviceFails) {
    CClientDoc doc;
    play(doc, {{1, 1}});
    const std::string missing = path("no/such/folder/game.dvk");
    EXPECT_EQ(doc.saveRecord(missing).message, "没有找到 " + missing + "。");
    // The device is not present on every system, so this check runs only where it is. Its message
    // is the general one for a failed save and names no path, unlike the one for a missing folder.
    if (fs::exists("/dev/full")) {
        EXPECT_EQ(doc.exportSgf("/dev/full").message, "保存文档失败。");
    }
    EXPECT_TRUE(doc.recordModified());
    EXPECT_EQ(doc.pathName, "");
}

TEST_F(ClientDocFiles, SgfImportAppendsEachTimeAndAlwaysMarksTheRecordModified) {
    const std::string sgf = path("in.sgf");
    write(sgf, "(;SZ[9];W[];B[dd])");
    const std::string empty = path("empty.sgf");
    write(empty, "");

    CClientDoc doc;
    play(doc, {{5, 5}});
    // The record now has a move beyond the shown position. Importing must append after it, not cut
    // it off as a new branch.
    doc.stepBack();
    doc.setRecordModified(false);
    EXPECT_TRUE(doc.importSgf(empty).ok);
    EXPECT_TRUE(doc.recordModified());
    EXPECT_EQ(doc.moveList().size(), 1u);

    EXPECT_TRUE(doc.importSgf(sgf).ok);
    EXPECT_TRUE(doc.importSgf(sgf).ok);
    // The empty pass W[] is stored as {11, 10} on 9 lines and "dd" as {4, 4}. Each import adds
    // these two entries, so 1 + 2 + 2 = 5.
    EXPECT_EQ(doc.moveList(), (MoveList{{5, 5}, {11, 10}, {4, 4}, {11, 10}, {4, 4}}));
    EXPECT_EQ(doc.moveCount(), 0);
}

// A 13-line game in SGF: stones beyond the ninth line, an empty pass node and the exported pass
// "on", which is a pass only on 13 lines.
const char* const kThirteenLineSgf =
    "(;C[13*13Quelda/Ostrahn]SZ[13]\r\n;B[gg];W[mm];B[ak];W[];B[ca];W[on];B[kk])";

// Moves beyond the board: an empty game moves to the smallest board that holds them and ends
// where the same file takes an empty game of that size; a game with moves refuses them.
TEST_F(ClientDocFiles, SgfMovesBeyondTheBoardFindTheirBoardOrAreRefused) {
    const std::string sgf = path("thirteen.sgf");
    write(sgf, kThirteenLineSgf);
    CClientDoc onThirteen(13);
    ASSERT_TRUE(onThirteen.importSgf(sgf).ok);
    // Letters count from a = 1, so "ak" is {1, 11}. On 13 lines a pass is {15, 14}, which is what
    // both W[] and "on" become.
    ASSERT_EQ(onThirteen.moveList(),
              (MoveList{{7, 7}, {13, 13}, {1, 11}, {15, 14}, {3, 1}, {15, 14}, {11, 11}}));
    onThirteen.goToEnd();

    struct Case {
        const char* what;
        int size;
        MoveList played;
        bool refused;
    };
    const Case cases[] = {
        {"empty 9 x 9 game", 9, {}, false},
        {"empty 19 x 19 game: it fits as it is", 19, {}, false},
        {"9 x 9 game with moves", 9, {{5, 5}, {3, 3}}, true},
        {"9 x 9 game stepped back to its start", 9, {{5, 5}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CClientDoc doc(c.size);
        play(doc, c.played);
        // Leaves an empty board but a record with one move, which still counts as a game with
        // moves and is refused.
        if (c.played.size() == 1) doc.stepBack();
        doc.setRecordModified(false);
        const PositionSnapshot before = snapshotOf(doc);
        const FileResult result = doc.importSgf(sgf);
        if (c.refused) {
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.message, "SGF文件中的着手超出当前的9路棋盘，而当前棋局已有着手，"
                                      "未导入。请新建棋局后再导入。");
            EXPECT_EQ(doc.boardSize(), c.size);
            EXPECT_EQ(doc.moveList(), c.played);
            EXPECT_EQ(snapshotOf(doc), before);
            EXPECT_FALSE(doc.recordModified());
            continue;
        }
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(doc.boardSize(), c.size == 9 ? 13 : c.size);
        EXPECT_EQ(doc.moveCount(), 0);
        EXPECT_TRUE(doc.recordModified());
        // On 19 lines "on" is an ordinary point and not a pass, so that game does not reach the
        // position of the 13-line one.
        if (c.size != 9) continue;
        // Equal lists also show that W[] was read for the new size: it must be {15, 14}, not the
        // {11, 10} of the 9-line board the game started on.
        EXPECT_EQ(doc.moveList(), onThirteen.moveList());
        doc.goToEnd();
        EXPECT_EQ(snapshotOf(doc), snapshotOf(onThirteen));
        EXPECT_EQ(checkConsistency(doc), "");
    }
}

TEST_F(ClientDocFiles, SgfExportWritesTheWholeRecordAndChangesNothing) {
    CClientDoc doc;
    play(doc, {{5, 5}, {3, 3}, {7, 7}});
    doc.stepBack();
    doc.setRecordModified(false);
    const std::string sgf = path("out.sgf");
    write(sgf, "an older and much longer file that the export replaces entirely");
    EXPECT_TRUE(doc.exportSgf(sgf).ok);
    // The third move is written although it was stepped back from. Colours alternate from black,
    // and {5, 5} becomes "ee".
    EXPECT_EQ(read(sgf), "(;C[9*9Quelda/Ostrahn]SZ[9]\r\n;B[ee];W[cc];B[gg])");
    EXPECT_FALSE(doc.recordModified());
    EXPECT_EQ(doc.pathName, "");

    CClientDoc back;
    back.importSgf(sgf);
    EXPECT_EQ(back.moveList(), doc.moveList());
}

using Reports = std::vector<std::pair<int64_t, int64_t>>;

// Mostly passes, which replay fast; now and then a stone, over the whole board again and again
// (later ones land on stones and take them off first).
MoveList longRecord(int count) {
    MoveList moves;
    // One entry in eight is a stone: i = 0 gives {1, 1}, i = 8 gives {3, 1} and i = 16 gives {5,
    // 2}. The others are {11, 10}, the pass of a 9-line board, so the list suits only that size.
    for (int i = 0; i < count; ++i)
        moves.push_back(i % 8 == 0 ? MovePoint{1 + i * 7 % 9, 1 + i / 9 % 9} : MovePoint{11, 10});
    return moves;
}

TEST(DocumentProgress, LongReplaysReportEveryFewThousandEntriesAndTheirEnd) {
    CClientDoc quiet(9), watched(9);
    quiet.replaceRecord(longRecord(10'000));
    watched.replaceRecord(quiet.moveList());
    Reports reports;
    // Set after replaceRecord, so the list holds only what goToEnd reports.
    watched.setProgressObserver([&](int64_t done, int64_t total) { reports.emplace_back(done, total); });

    quiet.goToEnd();
    watched.goToEnd();
    // A report comes every 4096 entries. 10,000 is not a multiple of that, so the last pair is the
    // separate report of the end.
    EXPECT_EQ(reports, (Reports{{4096, 10'000}, {8192, 10'000}, {10'000, 10'000}}));
    // Watching changes nothing of the replay.
    EXPECT_EQ(watched.moveCount(), 10'000);
    EXPECT_EQ(watched.displayBoard(), quiet.displayBoard());
    EXPECT_EQ(watched.captureCount(), quiet.captureCount());

    // Short work is not reported.
    reports.clear();
    watched.stepBack();
    test::stepBackTen(watched);
    // The same call reported three times from the empty board. Near the end it stays silent, so
    // the length of the record alone does not cause reports.
    watched.goToEnd();
    EXPECT_EQ(reports, Reports{});
}

TEST_F(ClientDocFiles, OpeningALargeFileReportsTheBytesRead) {
    CClientDoc doc(19);
    // {21, 20} is the pass on 19 lines, so no stones are involved. At eight bytes each the entries
    // take 1,200,000 bytes, enough for more than one report.
    doc.replaceRecord(MoveList(150'000, MovePoint{21, 20}));   // some 1.2 MB
    const std::string file = path("large.dvk");
    ASSERT_TRUE(doc.saveRecord(file).ok);
    const auto size = static_cast<int64_t>(fs::file_size(file));

    Reports reports;
    CClientDoc opened(19);
    opened.setProgressObserver([&](int64_t done, int64_t total) { reports.emplace_back(done, total); });
    ASSERT_TRUE(opened.openRecord(file).ok);
    // Asks for at least one report before the final one, and also guards the back() call below
    // against an empty list.
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.back(), std::make_pair(size, size));
    // Pairs compare by their first member first, so this shows that the count of bytes read never
    // goes backwards.
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
}

// A removal leaves the colours of the last attribution, and the checker skips them until the next
// move settles. A step lands on a position replayed from the empty board, where they hold again.
TEST(DocumentNavigation, AStepAfterARemovalMakesTheColoursCheckedAgain) {
    for (const bool back : {true, false}) {
        SCOPED_TRACE(back ? "back" : "forward");
        CClientDoc doc(9);
        for (const MovePoint p : MoveList{{3, 3}, {7, 7}, {3, 4}}) doc.placeMove(p.column, p.row, false);
        // Stepping forward needs a move ahead of the shown position, so this case starts one move
        // before the end.
        if (!back) doc.stepBack();
        doc.rightClickRemoval(7, 7, true);
        // Without this the test would prove nothing, since the step has to turn the flag from
        // false to true.
        ASSERT_FALSE(doc.attributionCurrent());
        ASSERT_TRUE((back ? doc.stepBack() : doc.stepForward()).ok);
        // Must hold for the next check to mean anything: while the attribution is not current the
        // checker passes over the colours, and an empty result would say nothing about them.
        EXPECT_TRUE(doc.attributionCurrent());
        EXPECT_EQ(checkConsistency(doc), "");
    }
}

} // namespace
} // namespace quelda
