// Long work in the window: the walk to the end of a long record runs in slices bounded by time
// from the event loop, with a progress dialog and the busy cursor; nothing else acts on the game
// meanwhile; Escape wherever the focus is and the dialog's cancel stop the walk at a whole
// position; nothing is left behind afterwards.

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "app/work_progress.h"
#include "play/game_in_play.h"
#include "tests/app/app_fixture.h"
#include "tests/engine/fake_engine.h"

namespace quelda::test {
namespace {

using namespace std::chrono_literals;

TEST(TimeSlice, RunsPartsUntilTheWorkIsWholeOrTheBudgetIsSpent) {
    struct Case {
        const char* name;
        std::chrono::microseconds partTakes;
        int partsToWhole;
        int partsRun;
        bool whole;
    };
    const Case cases[] = {
        {"parts of 1 ms: eight of them", 1ms, 1000, 8, false},
        {"parts of 3 ms: three, the last one past the budget", 3ms, 1000, 3, false},
        {"one part longer than the budget still runs", 20ms, 1000, 1, false},
        {"work that is whole sooner ends there", 1ms, 3, 3, true},
        {"parts that take no time: bounded by nothing but the work", 0ms, 100'000, 100'000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::chrono::steady_clock::time_point now{};
        int parts = 0;
        const bool whole = runTimeSlice([&] { return now; }, kSliceBudget, [&] {
            now += c.partTakes;
            return ++parts == c.partsToWhole;
        });
        EXPECT_EQ(parts, c.partsRun);
        EXPECT_EQ(whole, c.whole);
    }
}

// Reports of the walk's progress: one a slice.
struct ProgressRecorder : PlayListener {
    void showMessage(const std::string&, const std::string&) override {}
    void longWorkProgress(int64_t done, int64_t total) override { reports.push_back({done, total}); }
    std::vector<std::pair<int64_t, int64_t>> reports;
};

TEST(WalkSlices, AreBoundedByTheClockNotByACount) {
    struct Case {
        const char* name;
        std::chrono::milliseconds perRead;   // how far the clock moves each time it is read
        int64_t firstSlice;                  // entries the first slice reaches; 0: the whole walk
    };
    const Case cases[] = {
        {"a clock past the budget at every read: one part a slice", 10ms, GameInPlay::kWalkPart},
        {"2 ms a read: four parts a slice", 2ms, 4 * GameInPlay::kWalkPart},
        {"a clock that stands still: the whole walk in one slice", 0ms, 0},
    };
    QTemporaryDir dir;
    const std::string file = dir.filePath(QStringLiteral("passes.dvk")).toStdString();
    const MoveList passes(3 * GameInPlay::kLongWalk, MovePoint{99, 99});
    {
        const Bytes bytes = encodeRecord(passes);
        QFile out(QString::fromStdString(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameInPlay game(9);
        ProgressRecorder recorder;
        game.setListener(&recorder);
        std::chrono::steady_clock::time_point now{};
        game.setSliceClock([&] { return now += c.perRead; });
        ASSERT_TRUE(game.openRecord(file).ok);
        game.navigate(Navigation::ToEnd);
        ASSERT_TRUE(runEventsUntil([&] { return game.idle(); }));
        ASSERT_FALSE(recorder.reports.empty());
        const int64_t total = static_cast<int64_t>(passes.size());
        EXPECT_EQ(recorder.reports.front().first, c.firstSlice ? c.firstSlice : total);
        EXPECT_EQ(recorder.reports.back().first, total);
        EXPECT_EQ(game.document().moveCount(), total);
    }
}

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

TEST_F(LongWalkTest, EscapeStopsTheWalkWhereverTheKeyboardFocusIs) {
    ASSERT_TRUE(frame().fileCommands().openRecordFile(longRecord()));
    const int end = static_cast<int>(doc().moveList().size());
    struct Case {
        const char* name;
        QWidget* focus;
    };
    const Case cases[] = {{"the main window", &frame()}, {"the board", &view()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        key(Qt::Key_Home);
        frame().runCommand(cmd::kToEnd);
        // The first slice, and the dialog with it: it does not take the focus.
        QCoreApplication::processEvents();
        ASSERT_EQ(app.game().phase(), GamePhase::LongWork);
        c.focus->setFocus();
        QTest::keyClick(c.focus, Qt::Key_Escape);
        EXPECT_TRUE(app.game().idle());
        EXPECT_LT(doc().moveCount(), end) << "stopped short of the end";
        // Escape belongs to the work only while it runs.
        QTest::keyClick(c.focus, Qt::Key_Escape);
        EXPECT_TRUE(app.game().idle());
    }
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
