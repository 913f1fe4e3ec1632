// Opening a large record from the window: the file is read and decoded on a worker thread while
// the game's gate is shut, and what the user sees in the end is what the open that reads at once
// gives (the CLI's, the command line's): the same game, the same messages in the same order.
// Input meanwhile is dropped, and Escape leaves the game that was open.

#include <QFile>
#include <QLabel>
#include <QProgressDialog>

#include <functional>
#include <vector>

#include "play/game_in_play.h"
#include "record/file_io.h"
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
        EXPECT_EQ(doc().moveList(), want.moveList());
        EXPECT_EQ(doc().moveCount(), want.moveCount());
        EXPECT_EQ(doc().boardSize(), want.boardSize());
        EXPECT_EQ(doc().title, want.title);
        EXPECT_EQ(doc().pathName, want.pathName);
        EXPECT_EQ(doc().recordModified(), want.recordModified());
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

} // namespace
} // namespace quelda::test
