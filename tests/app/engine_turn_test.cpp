// The window while GNU Go thinks: input given during the engine's turn is dropped there and then,
// never held back to act after it; the game commands show as disabled meanwhile; closing waits
// for the turn. The engine is the scripted fake, made to think for a while.

#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <functional>

#include "app_fixture.h"
#include "engine_messages.h"
#include "game_in_play.h"

namespace quelda::test {
namespace {

using Async = QWindowSystemInterface::AsynchronousDelivery;

constexpr int kPitch = 60;   // 9 x 9

QPoint centreOf(int column, int row) { return {column * kPitch, row * kPitch}; }

class EngineTurnTest : public AppTest {
protected:
    void SetUp() override {
        qputenv("FAKE_GTP_THINK_MS", "1500");
        AppTest::SetUp();
        game().engine().setProgram(FAKE_GTP_PATH);
    }
    void TearDown() override { qunsetenv("FAKE_GTP_THINK_MS"); }

    GameInPlay& game() { return app.game(); }

    // Input as the window system hands it over: queued, and taken by whichever event loop runs
    // next. This is the input that a turn must not keep for later.
    void systemClick(QPoint onBoard) {
        QWindow* window = frame().windowHandle();
        const QPointF local = view().mapTo(&frame(), onBoard);
        const QPointF global = window->mapToGlobal(local.toPoint());
        QWindowSystemInterface::handleMouseEvent<Async>(window, local, global, Qt::LeftButton,
                                                        Qt::LeftButton, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<Async>(window, local, global, Qt::NoButton,
                                                        Qt::LeftButton, QEvent::MouseButtonRelease);
    }
    void systemKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWindow* window = frame().windowHandle();
        QWindowSystemInterface::handleKeyEvent<Async>(window, QEvent::KeyPress, key, modifiers);
        QWindowSystemInterface::handleKeyEvent<Async>(window, QEvent::KeyRelease, key, modifiers);
    }

    // Runs `duringTurn` once the engine has started thinking, then clicks (column, row) and
    // returns when the click, and the turn inside it, are over.
    void clickWhileThinking(int column, int row, std::function<void()> duringTurn) {
        QTimer::singleShot(300, &frame(), [this, duringTurn] {
            ASSERT_TRUE(game().engineThinking()) << "the engine answered too soon";
            duringTurn();
        });
        click(column, row);
        // Whatever was held back would run now.
        QTest::qWait(300);
    }
};

TEST_F(EngineTurnTest, InputGivenWhileTheEngineThinksIsDroppedAndNeverRunsAfterTheTurn) {
    frame().runCommand(cmd::kSwitchPlayMode);
    ASSERT_TRUE(game().engine().engineRunning());

    bool shownBusy = false;
    std::vector<int> disabledDuringTurn;
    clickWhileThinking(5, 5, [&] {
        shownBusy = frame().statusBar()->currentMessage() ==
                    QString::fromUtf8(engine_msg::kThinking);
        for (const int id : {cmd::kBackOne, cmd::kFileNew, cmd::kFileOpen, cmd::kBoard19,
                             cmd::kPass, cmd::kSwitchPlayMode})
            if (!frame().action(id)->isEnabled()) disabledDuringTurn.push_back(id);
        systemClick(centreOf(3, 3));
        systemClick(centreOf(7, 7));
        systemClick(centreOf(7, 7));   // a double click on one point
        systemKey(Qt::Key_Left);
        systemKey(Qt::Key_N, Qt::ControlModifier);
        // A size switch from wherever it might come.
        frame().runCommand(cmd::kBoard19);
        view().onBoardSize(13);
    });

    EXPECT_TRUE(shownBusy);
    EXPECT_EQ(disabledDuringTurn.size(), 6u);
    const CClientDoc& game = doc();
    ASSERT_EQ(game.moveList.size(), 2u) << "only the human's move and the engine's reply";
    EXPECT_EQ(game.moveList[0], (MovePoint{5, 5}));
    EXPECT_EQ(game.moveCount, 2) << "the engine's move is the last one shown";
    EXPECT_EQ(game.displayBoard.at(game.moveList[1]), kWhite);
    EXPECT_EQ(game.boardSize, 9);
    EXPECT_TRUE(savePrompts.empty()) << "Ctrl+N was dropped";
    EXPECT_TRUE(ruleMessages.empty());
    EXPECT_TRUE(frame().statusBar()->currentMessage().isEmpty());
    EXPECT_TRUE(frame().action(cmd::kBackOne)->isEnabled());

    // The board is the human's again: the next click plays normally.
    click(3, 3);
    ASSERT_EQ(game.moveList.size(), 4u);
    EXPECT_EQ(game.moveList[2], (MovePoint{3, 3}));
}

TEST_F(EngineTurnTest, ClosingTheWindowDuringTheTurnWaitsForItThenAsksAboutSaving) {
    frame().runCommand(cmd::kSwitchPlayMode);
    clickWhileThinking(5, 5, [&] {
        frame().close();
        EXPECT_TRUE(frame().isVisible()) << "nothing closes while the engine thinks";
        EXPECT_TRUE(savePrompts.empty());
    });
    // After the turn the close goes on with its usual question (answered Cancel here).
    EXPECT_EQ(doc().moveList.size(), 2u);
    EXPECT_EQ(savePrompts.size(), 1u);
    EXPECT_TRUE(frame().isVisible());
}

TEST_F(EngineTurnTest, TheModeCommandShowsTheModeAndAMissingEngineIsNamedInTheStatusBar) {
    QAction* mode = frame().action(cmd::kSwitchPlayMode);
    EXPECT_FALSE(mode->isChecked());
    frame().runCommand(cmd::kSwitchPlayMode);
    EXPECT_TRUE(mode->isChecked());
    EXPECT_EQ(frame().messagePane()->text(), QString::fromUtf8(kIdlePrompt));
    frame().runCommand(cmd::kSwitchPlayMode);
    EXPECT_FALSE(mode->isChecked());

    game().engine().setProgram("/nonexistent/gnugo");
    frame().runCommand(cmd::kSwitchPlayMode);
    EXPECT_TRUE(mode->isChecked());
    EXPECT_EQ(frame().messagePane()->text(), QString::fromUtf8(kEngineMissingPrompt));
    ASSERT_EQ(ruleMessages.size(), 1u);   // the start failure's own message
    click(5, 5);
    EXPECT_EQ(doc().moveCount, 0) << "the board takes no clicks";

    frame().runCommand(cmd::kSwitchPlayMode);
    EXPECT_EQ(frame().messagePane()->text(), QString::fromUtf8(kIdlePrompt));
    click(5, 5);
    EXPECT_EQ(doc().moveCount, 1);
}

} // namespace
} // namespace quelda::test
