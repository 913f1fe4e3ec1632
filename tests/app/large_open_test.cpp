// Opening a large record or importing a large SGF file from the window: the file is read and
// decoded on a worker thread while the game's gate is shut, and what the user sees in the end is
// what the command that reads at once gives (the CLI's, the command line's): the same game, the
// same messages in the same order. Input meanwhile is dropped, and Escape leaves the game that
// was open.

#include <QFile>
#include <QLabel>
#include <QProgressDialog>

#include <functional>
#include <vector>

#include "play/game_in_play.h"
#include "record/file_io.h"
#include "record/sgf.h"
#include "tests/app/app_fixture.h"
#include "tests/engine/fake_engine.h"

namespace quelda::test {
namespace {

using namespace cmd;

// Entries enough for a file the window does not read at once.
constexpr int kLargeEntries = static_cast<int>(GameInPlay::kInlineOpenBytes / kRecordEntryBytes) + 4096;

MoveList movesOn(int lines, int count) {
    MoveList moves;
    moves.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) moves.push_back({1 + i % lines, 1 + (i / lines) % lines});
    return moves;
}

// Moves enough for an SGF file the window does not read at once (a node takes six bytes).
constexpr int kLargeSgfMoves = static_cast<int>(GameInPlay::kInlineOpenBytes / 6) + 4096;

class LargeOpenTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // What the user is asked and told, in one list and in order.
        const auto ask = frame().prompts.askSaveChanges;
        frame().prompts.askSaveChanges = [this, ask](const QString& text) {
            said.push_back(QStringLiteral("ask"));
            return ask(text);
        };
        const auto tell = frame().prompts.showFileMessage;
        frame().prompts.showFileMessage = [this, tell](const QString& text) {
            said.push_back(text);
            tell(text);
        };
    }

    QString writeBytes(const char* name, const Bytes& bytes) const {
        QFile out(path(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return out.fileName();
    }

    QString writeText(const char* name, const std::string& text) const {
        QFile out(path(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.data(), qint64(text.size()));
        return out.fileName();
    }

    // The window's game is the one `want` holds.
    void expectTheGameOf(const CClientDoc& want) {
        EXPECT_EQ(doc().moveList(), want.moveList());
        EXPECT_EQ(doc().moveCount(), want.moveCount());
        EXPECT_EQ(doc().boardSize(), want.boardSize());
        EXPECT_EQ(doc().title, want.title);
        EXPECT_EQ(doc().pathName, want.pathName);
        EXPECT_EQ(doc().recordModified(), want.recordModified());
    }

    std::vector<QString> said;
};

TEST_F(LargeOpenTest, TheGameAndTheMessagesAreThoseOfTheOpenThatReadsAtOnce) {
    struct Case {
        const char* name;
        std::function<QString()> write;
    };
    const Case cases[] = {
        {"a whole record", [&] { return writeBytes("whole.dvk", encodeRecord(movesOn(9, kLargeEntries))); }},
        {"a record cut inside its last entry",
         [&] {
             Bytes bytes = encodeRecord(movesOn(9, kLargeEntries));
             bytes.resize(bytes.size() - 3);
             return writeBytes("cut.dvk", bytes);
         }},
        {"a record of the 19-line board", [&] { return writeBytes("nineteen.dvk", encodeRecord(movesOn(19, kLargeEntries))); }},
        {"a file beyond the read bound",
         [&] {
             const QString file = writeBytes("huge.dvk", {});
             QFile(file).resize(kMaxReadBytes + 1);   // sparse: nothing is written
             return file;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers = {SaveAnswer::No};   // the last case's game goes
        frame().runCommand(kBoard9);
        click(5, 5);
        said.clear();
        const QString file = c.write();

        GameInPlay reference(9);
        reference.click(5, 5);
        const FileResult expected = reference.openRecord(file.toStdString());
        std::vector<QString> expectedSaid{QStringLiteral("ask")};
        if (!expected.message.empty()) expectedSaid.push_back(QString::fromStdString(expected.message));

        answers.push_back(SaveAnswer::No);
        filesToOpen.push_back(file);
        frame().runCommand(kFileOpen);
        EXPECT_EQ(app.game().phase(), GamePhase::LongWork);
        EXPECT_EQ(frame().busyPane()->text(), QString::fromUtf8(kLongWorkText));
        EXPECT_EQ(doc().moveList(), (MoveList{{5, 5}})) << "nothing of it is in place yet";
        ASSERT_TRUE(runEventsUntil([&] { return app.game().idle(); }));

        EXPECT_EQ(said, expectedSaid);
        const CClientDoc& want = reference.document();
        expectTheGameOf(want);
        EXPECT_EQ(frame().messagePane()->text(),
                  want.boardSize() == 9 ? QString::fromUtf8(kIdlePrompt)
                                        : QString::fromUtf8(kBoardSizeFittedNotice).arg(want.boardSize()));
        // Nothing of the long work is left behind.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frame().findChild<QProgressDialog*>(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(LargeOpenTest, InputWhileTheFileIsReadIsDroppedAndEscapeKeepsTheGameThatWasOpen) {
    click(5, 5);
    answers.push_back(SaveAnswer::No);
    filesToOpen.push_back(writeBytes("large.dvk", encodeRecord(movesOn(9, kLargeEntries))));
    frame().runCommand(kFileOpen);
    ASSERT_EQ(app.game().phase(), GamePhase::LongWork);

    // A click, Home, Ctrl+S and Ctrl+O while the file is read: none of them acts.
    click(3, 3);
    key(Qt::Key_Home);
    key(Qt::Key_S, Qt::ControlModifier);
    key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(openRequests.size(), 1u);
    EXPECT_TRUE(saveRequests.empty());

    QTest::keyClick(&frame(), Qt::Key_Escape);
    EXPECT_TRUE(app.game().idle());
    // The record read meanwhile arrives and goes nowhere.
    ASSERT_TRUE(runEventsUntil([&] { return !app.game().readingInBackground(); }));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(doc().moveList(), (MoveList{{5, 5}}));
    EXPECT_TRUE(doc().recordModified());
    EXPECT_EQ(doc().title, "Quelda");
    EXPECT_EQ(said, std::vector<QString>{QStringLiteral("ask")});

    // The game takes commands again.
    click(3, 3);
    EXPECT_EQ(doc().moveList(), (MoveList{{5, 5}, {3, 3}}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LargeOpenTest, ALargeSgfImportIsTheImportThatReadsAtOnce) {
    const QString imported = QString::fromUtf8(kMovesImportedNotice).arg(kLargeSgfMoves);
    struct Case {
        const char* name;
        bool movePlayed;   // a game with a move, or an empty one
        int sgfLines;
        QString pane;      // the message pane afterwards
    };
    const Case cases[] = {
        {"moves of this board after a move", true, 9, imported},
        {"moves of a larger board into an empty game", false, 19,
         imported + QString::fromUtf8("；") + QString::fromUtf8(kBoardSizeFittedNotice).arg(19)},
        {"moves of a larger board after a move", true, 19, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers = {SaveAnswer::No};   // the last case's game goes
        frame().runCommand(kBoard9);
        if (c.movePlayed) click(5, 5);
        said.clear();
        const std::string text = exportSgf(movesOn(c.sgfLines, kLargeSgfMoves), c.sgfLines);
        ASSERT_GT(static_cast<int64_t>(text.size()), GameInPlay::kInlineOpenBytes);
        const QString file = writeText("large.sgf", text);

        GameInPlay reference(9);
        if (c.movePlayed) reference.click(5, 5);
        const FileResult expected = reference.importSgf(file.toStdString());
        std::vector<QString> expectedSaid;
        if (!expected.message.empty()) expectedSaid.push_back(QString::fromStdString(expected.message));

        filesToOpen.push_back(file);
        const MoveList before = doc().moveList();
        frame().runCommand(kImportSgf);
        EXPECT_EQ(app.game().phase(), GamePhase::LongWork);
        EXPECT_EQ(doc().moveList(), before) << "nothing of it is in place yet";
        ASSERT_TRUE(runEventsUntil([&] { return app.game().idle(); }));

        EXPECT_EQ(said, expectedSaid);
        expectTheGameOf(reference.document());
        if (!c.pane.isEmpty()) {
            EXPECT_EQ(frame().messagePane()->text(), c.pane);
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

} // namespace
} // namespace quelda::test
