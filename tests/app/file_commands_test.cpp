// New, Open, Save, Save As, the save prompt, SGF and the start-up from the command line.
#include <QFileInfo>

#include <fstream>
#include <optional>

#include "app/file_commands.h"
#include "tests/app/app_fixture.h"

namespace quelda::test {
namespace {

using namespace cmd;

// Drives the file commands through the main window and checks the document, the state of Save and
// the questions asked. The AppTest cases queue the user's choices in answers, filesToOpen and
// filesToSave, run a command, then read the recorded prompts, requests and messages; a choice must
// be queued before the command that uses it. StartUpTest holds an application of its own, so that
// start can be called directly. One plain test covers the name proposed for saving.
TEST_F(AppTest, TitleStaysFixedThroughNewOpenAndSave) {
    click(5, 5);
    filesToSave.push_back(path("kept.dvk"));
    frame().runCommand(kFileSave);
    EXPECT_EQ(QString::fromStdString(doc().title), QStringLiteral("kept.dvk"));
    EXPECT_EQ(frame().windowTitle(), kTitle);

    frame().runCommand(kFileNew);
    EXPECT_EQ(frame().windowTitle(), kTitle);

    // New has replaced the game by now, so the single move found below can only come from the
    // file.
    filesToOpen.push_back(path("kept.dvk"));
    frame().runCommand(kFileOpen);
    EXPECT_EQ(doc().moveList().size(), 1u);
    EXPECT_EQ(frame().windowTitle(), kTitle);
}

// Steps to move 1 and plays a second, so the position stands at 2 with an unsaved change. Reading
// the file again would put the position back at the start and lose the change, so a count of 2 and
// a set modified flag show that the open game was left alone.
TEST_F(AppTest, OpeningTheFileThatIsOpenKeepsTheGameWithoutAsking) {
    filesToOpen.push_back(writeRecord("open.dvk", distinctMoves(3)));
    frame().runCommand(kFileOpen);
    frame().runCommand(kForwardOne);
    click(9, 9);
    filesToOpen.push_back(path("open.dvk"));
    frame().runCommand(kFileOpen);
    EXPECT_TRUE(savePrompts.empty());
    EXPECT_EQ(doc().moveCount(), 2);
    EXPECT_TRUE(doc().recordModified());
}

TEST_F(AppTest, SaveFollowsTheModifiedFlag) {
    EXPECT_FALSE(enabled(kFileSave));
    EXPECT_TRUE(enabled(kFileSaveAs));
    click(5, 5);
    EXPECT_TRUE(enabled(kFileSave));

    filesToSave.push_back(path("game"));   // the dialog adds the suffix itself
    frame().action(kFileSave)->trigger();
    ASSERT_EQ(saveRequests.size(), 1u);
    const FileDialogRequest& request = saveRequests[0];
    EXPECT_EQ(request.title, QString::fromUtf8("保存为"));
    EXPECT_EQ(request.filters,
              (QStringList{QStringLiteral("Qipu Files(*.dvk)"), QString::fromUtf8("所有文件 (*.*)")}));
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("dvk"));
    EXPECT_EQ(request.proposedName, QStringLiteral("Quelda.dvk"));
    EXPECT_FALSE(enabled(kFileSave));

    // Navigation does not make the game modified; a new move does, and Save then writes to the
    // same file without asking.
    frame().runCommand(kBackOne);
    EXPECT_FALSE(enabled(kFileSave));
    click(3, 3);
    EXPECT_TRUE(enabled(kFileSave));
    frame().runCommand(kFileSave);
    EXPECT_EQ(saveRequests.size(), 1u);
    EXPECT_FALSE(enabled(kFileSave));
}

// The user has already answered No to saving, yet a file that cannot be found must cost nothing:
// both moves, the position and the modified flag survive.
TEST_F(AppTest, FailedOpenShowsItsMessageAndKeepsTheGame) {
    click(5, 5);
    click(3, 3);
    const QString missing = path("missing.dvk");
    filesToOpen.push_back(missing);
    answers.push_back(SaveAnswer::No);
    frame().runCommand(kFileOpen);

    ASSERT_EQ(openRequests.size(), 1u);
    EXPECT_EQ(openRequests[0].title, QString::fromUtf8("打开"));
    ASSERT_EQ(fileMessages.size(), 1u);
    EXPECT_EQ(fileMessages[0], QString::fromUtf8("没有找到 %1。").arg(missing));
    EXPECT_EQ(doc().moveList(), (MoveList{{5, 5}, {3, 3}}));
    EXPECT_EQ(doc().moveCount(), 2);
    EXPECT_TRUE(doc().recordModified());
}

// Unlike a missing file, one that is found but cannot be read as a record does replace the game:
// the moves are gone, the title is the default and there is nothing to save.
TEST_F(AppTest, AFileThatIsNoRecordEndsInANewGame) {
    QFile bad(path("one-byte.dvk"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\x01", 1);
    // Closing flushes the byte to disk; until then the command could find an empty file.
    bad.close();
    click(5, 5);
    filesToOpen.push_back(bad.fileName());
    answers.push_back(SaveAnswer::No);
    frame().runCommand(kFileOpen);
    ASSERT_EQ(fileMessages.size(), 1u);
    EXPECT_EQ(fileMessages[0], QString::fromUtf8("非预期的文件格式。"));
    EXPECT_TRUE(doc().moveList().empty());
    EXPECT_EQ(doc().title, "Quelda");
    EXPECT_FALSE(enabled(kFileSave));
}

TEST_F(AppTest, SavePromptAnswersDecideWhetherNewGoesOn) {
    struct Case {
        SaveAnswer answer;
        bool saved;
        bool newGame;
    };
    for (const Case& c : {Case{SaveAnswer::Cancel, false, false}, Case{SaveAnswer::No, false, true},
                          Case{SaveAnswer::Yes, true, true}}) {
        // The Cancel case leaves its unsaved move behind, so this New can raise a question too.
        // That is why savePrompts is cleared only after it.
        frame().runCommand(kFileNew);   // a clean start for each case
        click(5, 5);
        savePrompts.clear();
        const QString target = path("prompted.dvk");
        // Without this a file from another case could pass for one saved here.
        QFile::remove(target);
        answers = {c.answer};
        filesToSave = {target};
        frame().runCommand(kFileNew);
        ASSERT_EQ(savePrompts.size(), 1u);
        EXPECT_EQ(savePrompts[0], QString::fromUtf8("将改动保存到 Quelda？"));
        EXPECT_EQ(QFile::exists(target), c.saved);
        EXPECT_EQ(doc().moveList().empty(), c.newGame);
    }
}

TEST_F(AppTest, SavePromptNamesTheFileAndCancelledSaveStopsNew) {
    click(5, 5);
    filesToSave.push_back(path("named.dvk"));
    frame().runCommand(kFileSaveAs);
    click(3, 3);
    // The file has gone: Yes asks for a name, and a cancelled dialog keeps the game.
    QFile::remove(path("named.dvk"));
    // No file name is queued for the save dialog that Yes leads to, which stands for the user
    // cancelling it.
    answers = {SaveAnswer::Yes};
    frame().runCommand(kFileNew);
    ASSERT_EQ(savePrompts.size(), 1u);
    EXPECT_EQ(savePrompts[0], QString::fromUtf8("将改动保存到 named.dvk？"));
    // The first request came from Save As, the second from answering Yes. The second proposes the
    // full path, not just the title.
    ASSERT_EQ(saveRequests.size(), 2u);
    EXPECT_EQ(saveRequests[1].proposedName, path("named.dvk"));
    EXPECT_EQ(doc().moveList().size(), 2u);
}

TEST_F(AppTest, ClosingAModifiedGameAsksAndCancelKeepsTheWindow) {
    EXPECT_TRUE(frame().close());   // nothing to save: no question
    EXPECT_TRUE(savePrompts.empty());
    // The successful close hid the window; it must be visible again for the Cancel check below to
    // mean anything.
    frame().show();
    click(5, 5);
    answers = {SaveAnswer::Cancel};
    frame().runCommand(kAppExit);
    EXPECT_EQ(savePrompts.size(), 1u);
    EXPECT_TRUE(frame().isVisible());
    answers = {SaveAnswer::No};
    EXPECT_TRUE(frame().close());
}

TEST_F(AppTest, ASizeSwitchAsksTheSaveQuestionOnlyOfAGameWithUnsavedChanges) {
    struct Case {
        const char* what;
        bool unsaved;
        std::optional<SaveAnswer> answer;   // none: no question is expected
        bool switched;
        // Whether the file exists at the end, be it from a save before the switch or from
        // answering Yes to the question.
        bool saved;
    };
    const Case cases[] = {
        {"a new game", false, std::nullopt, true, false},
        {"a saved game", false, std::nullopt, true, true},
        {"unsaved, Cancel", true, SaveAnswer::Cancel, false, false},
        {"unsaved, No", true, SaveAnswer::No, true, false},
        {"unsaved, Yes", true, SaveAnswer::Yes, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have left a 19 x 19 board or unsaved moves; the No is there in case
        // this switch asks.
        answers = {SaveAnswer::No};
        frame().runCommand(kBoard9);
        const QString target = path("switched.dvk");
        QFile::remove(target);
        savePrompts.clear();
        if (c.unsaved || c.saved) {
            click(5, 5);
            click(3, 3);
        }
        // Only the saved game is written here. In the Yes case the file must come from the
        // question itself, so nothing is saved beforehand.
        if (!c.unsaved && c.saved) {
            filesToSave = {target};
            frame().runCommand(kFileSave);
        }
        ASSERT_EQ(doc().recordModified(), c.unsaved);
        // The No queued for the switch to 9 x 9 may be unused and would otherwise answer the
        // question under test.
        answers.clear();
        if (c.answer) answers = {*c.answer};
        filesToSave = {target};
        frame().runCommand(kBoard19);

        EXPECT_EQ(savePrompts.size(), c.answer ? 1u : 0u);
        EXPECT_EQ(doc().boardSize(), c.switched ? 19 : 9);
        EXPECT_EQ(doc().moveList().size(), c.switched ? 0u : 2u);
        // A completed switch starts an unmodified game, whatever the answer was; only Cancel
        // leaves the two unsaved moves in place.
        EXPECT_EQ(doc().recordModified(), !c.switched);
        EXPECT_EQ(QFile::exists(target), c.saved);
    }
}

TEST_F(AppTest, SgfExportAndImportGoThroughTheirOwnDialogs) {
    click(5, 5);
    click(3, 3);
    frame().runCommand(kPass);
    filesToSave.push_back(path("game.sgf"));
    frame().runCommand(kExportSgf);
    ASSERT_EQ(saveRequests.size(), 1u);
    EXPECT_EQ(saveRequests[0].filters, QStringList{QStringLiteral("Quelda File (*.sgf)")});
    EXPECT_EQ(saveRequests[0].defaultSuffix, QStringLiteral("sgf"));
    // Export proposes no name, whereas Save offers one made from the title or path.
    EXPECT_TRUE(saveRequests[0].proposedName.isEmpty());
    EXPECT_TRUE(saveRequests[0].confirmOverwrite);

    answers = {SaveAnswer::No};
    frame().runCommand(kFileNew);
    filesToOpen.push_back(path("game.sgf"));
    frame().runCommand(kImportSgf);
    EXPECT_EQ(openRequests.back().filters, QStringList{QStringLiteral("Quelda File (*.sgf)")});
    // The pass is stored as a move too, and comes back as the pair 11, 10, which lies off the 9 x
    // 9 board.
    EXPECT_EQ(doc().moveList(), (MoveList{{5, 5}, {3, 3}, {11, 10}}));
    EXPECT_EQ(doc().moveCount(), 0);   // imported moves are reached by stepping forward
    // Imported moves count as unsaved changes, so Save is enabled at once; a record opened at
    // start-up leaves it disabled.
    EXPECT_TRUE(enabled(kFileSave));
    EXPECT_TRUE(enabled(kForwardOne));
}

TEST(ProposedRecordName, IsThePathOrTheTitleCutAtTheFirstSeparator) {
    struct Case {
        const char* title;
        const char* path;
        const char* proposed;
    };
    for (const Case& c : {Case{"Quelda", "", "Quelda.dvk"}, Case{"my game", "", "my.dvk"},
                          Case{"a#b", "", "a.dvk"}, Case{"a%b", "", "a.dvk"},
                          Case{"a;b", "", "a.dvk"}, Case{"a/b", "", "a.dvk"},
                          Case{"a\\b", "", "a.dvk"}, Case{"x", "/tmp/kept.dvk", "/tmp/kept.dvk"}})
        EXPECT_EQ(proposedRecordName(QString::fromUtf8(c.title), QString::fromUtf8(c.path)),
                  QString::fromUtf8(c.proposed))
            << c.title;
}

class StartUpTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    CClientApp app;
    std::vector<QString> messages;
    void SetUp() override {
        // Collects messages in a list, so the tests can read their text and no dialog has to be
        // closed by hand.
        app.frame().prompts.showFileMessage = [this](const QString& text) {
            messages.push_back(text);
        };
    }
};

TEST_F(StartUpTest, CommandLineOpensTheRecordAtTheEmptyBoard) {
    const QString file = dir.filePath(QStringLiteral("start.dvk"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    const Bytes bytes = encodeRecord({{5, 5}, {3, 3}, {7, 7}});
    out.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    out.close();

    ASSERT_TRUE(app.start({QStringLiteral("quelda"), file}));
    EXPECT_EQ(app.document().moveList().size(), 3u);
    // All three moves are loaded but none is shown yet, so 5, 5 is still empty and stepping
    // forward is possible.
    EXPECT_EQ(app.document().moveCount(), 0);
    EXPECT_EQ(app.document().displayBoard().at(5, 5), 0);
    EXPECT_EQ(app.document().title, "start.dvk");
    EXPECT_FALSE(app.frame().action(cmd::kFileSave)->isEnabled());
    EXPECT_TRUE(app.frame().action(cmd::kForwardOne)->isEnabled());
    EXPECT_EQ(app.frame().windowTitle(), kTitle);
    EXPECT_TRUE(messages.empty());
}

// QApplication::arguments() would turn these bytes into other characters (and another name).
TEST_F(StartUpTest, ARecordWhoseNameIsNotUtf8OpensFromTheCommandLineBytes) {
    // Neither byte forms valid UTF-8 here. The space and the dot also end the hex escapes, which
    // would otherwise take in any hex digits that follow.
    const std::string file = QFile::encodeName(dir.path()).toStdString() + "/caf\xe9 \xff.dvk";
    const Bytes bytes = encodeRecord({{5, 5}, {3, 3}});
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before start reads it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));

    // Spelling out the vector type selects the overload that takes byte strings, so the name is
    // not converted through QString.
    ASSERT_TRUE(app.start(std::vector<std::string>{"quelda", file}));
    EXPECT_EQ(app.document().moveList().size(), 2u);
    EXPECT_EQ(app.document().pathName, file);
    EXPECT_TRUE(messages.empty());
}

TEST_F(StartUpTest, WithoutAFileANewGameStartsAndAMissingFileEndsTheProgram) {
    ASSERT_TRUE(app.start({QStringLiteral("quelda")}));
    EXPECT_TRUE(app.document().moveList().empty());
    EXPECT_EQ(app.document().title, "Quelda");

    const QString missing = dir.filePath(QStringLiteral("none.dvk"));
    // The same application is started a second time; the missing file gives one message and a
    // false result.
    EXPECT_FALSE(app.start({QStringLiteral("quelda"), missing}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QString::fromUtf8("没有找到 %1。").arg(missing));
}

} // namespace
} // namespace quelda::test
