// Long work in the window: a progress dialog over the window while it lasts, the busy cursor,
// and nothing left behind afterwards, also when the work stopped short.

#include <QApplication>
#include <QProgressDialog>
#include <QWidget>

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "work_progress.h"

namespace quelda::test {
namespace {

TEST(WorkProgress, ShowsHowFarTheWorkIsAndLeavesNothingBehind) {
    QWidget window;
    WorkProgress progress(window);
    const ProgressObserver report = progress.observer();

    report(4096, 16384);
    auto* dialog = window.findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->value(), 250);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    report(16384, 16384);
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Work that stops short (a file that could not be read to its end) is ended by the window.
    report(4096, 16384);
    progress.finish();
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(AppTest, OpeningALongRecordEndsWithNoProgressLeftOver) {
    const QString file = writeRecord("long.dvk", MoveList(20000, MovePoint{99, 99}));
    ASSERT_TRUE(frame().fileCommands().openRecordFile(file));
    frame().runCommand(cmd::kToEnd);
    EXPECT_EQ(doc().moveCount, 20000);
    EXPECT_EQ(frame().findChild<QProgressDialog*>(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace quelda::test
