// Long work in the window: the walk to the end of a long record runs in slices from the event
// loop with a progress dialog and the busy cursor; nothing else acts on the game meanwhile; the
// dialog's cancel stops the walk at a whole position; nothing is left behind afterwards.

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/work_progress.h"
#include "play/game_in_play.h"
#include "tests/app/app_fixture.h"
#include "tests/engine/fake_engine.h"

namespace quelda::test {
namespace {

TEST(WorkProgress, ShowsHowFarTheWorkIsCancelsAndLeavesNothingBehind) {
    QWidget window;
    int cancelled = 0;
    WorkProgress progress(window, [&] { ++cancelled; });

    progress.report(4096, 16384);
    auto* dialog = window.findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->value(), 250);
    EXPECT_EQ(dialog->windowModality(), Qt::NonModal) << "a modal one runs events in setValue";
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);

    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_GE(cancelled, 1);
    progress.finish();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

class LongWalkTest : public AppTest {
protected:
    // A record whose entries replay as passes: long, yet cheap enough for a test.
    QString longRecord() {
        return writeRecord("long.dvk", MoveList(20 * GameInPlay::kLongWalk, MovePoint{99, 99}));
    }
};

TEST_F(LongWalkTest, TheWalkToTheEndRunsInSlicesAndFinishesWhole) {
    ASSERT_TRUE(frame().fileCommands().openRecordFile(longRecord()));
    const int end = static_cast<int>(doc().moveList().size());
    frame().runCommand(cmd::kToEnd);
    ASSERT_EQ(app.game().phase(), GamePhase::LongWork);
    EXPECT_LT(doc().moveCount(), end) << "nothing of it ran inside the command";
    EXPECT_FALSE(frame().action(cmd::kFileSave)->isEnabled());
    EXPECT_EQ(frame().busyPane()->text(), QString::fromUtf8(kLongWorkText));
    ASSERT_TRUE(runEventsUntil([&] { return app.game().idle(); }));
    EXPECT_EQ(doc().moveCount(), end);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame().findChild<QProgressDialog*>(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LongWalkTest, InputDuringTheWalkIsDroppedAndCancelStopsAtAWholePosition) {
    const QString file = longRecord();
    ASSERT_TRUE(frame().fileCommands().openRecordFile(file));
    const qint64 sizeBefore = QFileInfo(file).size();
    const MoveList record = doc().moveList();
    frame().runCommand(cmd::kToEnd);
    // One turn of the event loop: the first slice, and the dialog with it.
    QCoreApplication::processEvents();
    ASSERT_NE(frame().findChild<QProgressDialog*>(), nullptr);
    ASSERT_EQ(app.game().phase(), GamePhase::LongWork);

    // A click on the board, Home and Ctrl+S while the work goes on: none of them acts.
    click(5, 5);
    key(Qt::Key_Home);
    key(Qt::Key_S, Qt::ControlModifier);
    frame().runCommand(cmd::kFileSave);
    EXPECT_EQ(app.game().phase(), GamePhase::LongWork);
    EXPECT_TRUE(saveRequests.empty());

    // Escape on the dialog: the walk stops where it is.
    auto* dialog = frame().findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(app.game().idle());
    // The game takes commands again, and the dialog is gone whole.
    key(Qt::Key_Home);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame().findChild<QProgressDialog*>(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    EXPECT_EQ(doc().moveList(), record) << "the record stays whole";
    EXPECT_EQ(doc().moveCount(), 0) << "Home after the cancel";
    EXPECT_EQ(QFileInfo(file).size(), sizeBefore);
}

TEST_F(LongWalkTest, ClosingTheWindowStopsTheWalkAndCloses) {
    ASSERT_TRUE(frame().fileCommands().openRecordFile(longRecord()));
    frame().runCommand(cmd::kToEnd);
    ASSERT_EQ(app.game().phase(), GamePhase::LongWork);
    EXPECT_TRUE(frame().close());
    EXPECT_TRUE(app.game().idle());
    EXPECT_TRUE(savePrompts.empty()) << "walking changes nothing to save";
}

} // namespace
} // namespace quelda::test
