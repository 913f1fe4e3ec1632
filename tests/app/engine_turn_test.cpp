// The window while GNU Go starts, thinks and stops: input given meanwhile is dropped there and
// then, never held back to act later; the game commands show as disabled; a modal dialog does
// not hold up the turn; closing waits for the game to be idle. The engine is the scripted fake,
// whose answers to the commands named in FAKE_GTP_HOLD wait until the test lets them go.

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <fstream>
#include <functional>

#include "play/engine_messages.h"
#include "engine/gnugo_opponent.h"
#include "mcts/builtin_opponent.h"
#include "play/game_in_play.h"
#include "tests/app/app_fixture.h"
#include "tests/engine/fake_engine.h"

namespace quelda::test {
namespace {

using Async = QWindowSystemInterface::AsynchronousDelivery;
using Strings = std::vector<std::string>;

constexpr int kPitch = 60;   // 9 x 9

QPoint centreOf(int column, int row) { return {column * kPitch, row * kPitch}; }

class EngineTurnTest : public AppTest {
protected:
    void SetUp() override {
        qputenv("FAKE_GTP_RELEASE", QByteArray::fromStdString(valve.path()));
        qputenv("FAKE_GTP_LOG", QByteArray::fromStdString(logPath()));
        AppTest::SetUp();
        app.opponent().setProgram(FAKE_GTP_PATH);
    }
    void TearDown() override {
        for (const char* name : {"FAKE_GTP_RELEASE", "FAKE_GTP_LOG", "FAKE_GTP_HOLD"})
            qunsetenv(name);
    }

    GameInPlay& game() { return app.game(); }
    std::string logPath() const { return dir.filePath("commands.log").toStdString(); }
    Strings commands() const { return loggedCommands(logPath()); }
    void hold(const char* commands) { qputenv("FAKE_GTP_HOLD", commands); }
    void settle() { ASSERT_TRUE(runEventsUntil([&] { return game().idle(); })); }
    // Delivers whatever input is queued, as the next turn of the window's event loop would.
    static void deliverQueuedInput() {
        for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
    }

    // Input as the window system hands it over: queued, and taken by whichever event loop runs
    // next. This is the input that a busy game must not keep for later.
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
    // Everything a user might try while the game is busy.
    void tryEverything() {
        systemClick(centreOf(3, 3));
        systemClick(centreOf(7, 7));
        systemClick(centreOf(7, 7));   // a double click on one point
        systemKey(Qt::Key_Left);
        systemKey(Qt::Key_Home);
        systemKey(Qt::Key_N, Qt::ControlModifier);
        systemKey(Qt::Key_S, Qt::ControlModifier);
        deliverQueuedInput();
        // Commands from wherever they might come, past the disabled actions.
        frame().runCommand(cmd::kBoard19);
        view().onBoardSize(13);
        view().onSwitchPlayMode();
        view().onPass();
        deliverQueuedInput();
    }

    ReleaseValve valve{dir.filePath("release").toStdString()};
};

TEST_F(EngineTurnTest, InputGivenWhileTheEngineThinksIsDroppedAndNeverRunsAfterTheTurn) {
    hold("genmove");
    frame().runCommand(cmd::kSwitchPlayMode);
    settle();
    ASSERT_TRUE(game().opponentRunning());

    click(5, 5);
    ASSERT_EQ(game().phase(), GamePhase::EngineThinking);
    // Hover texts take the message pane; the busy text has a pane of its own.
    frame().statusBar()->showMessage(QStringLiteral("a hover text"));
    EXPECT_EQ(frame().busyPane()->text(), QString::fromUtf8(engine_msg::kThinking));
    EXPECT_TRUE(frame().busyPane()->isVisible());
    std::vector<int> enabledDuringTurn;
    for (const int id : {cmd::kBackOne, cmd::kFileNew, cmd::kFileOpen, cmd::kFileSave,
                         cmd::kBoard19, cmd::kPass, cmd::kSwitchPlayMode})
        if (frame().action(id)->isEnabled()) enabledDuringTurn.push_back(id);
    EXPECT_TRUE(enabledDuringTurn.empty());
    tryEverything();

    valve.release();
    settle();
    const CClientDoc& game = doc();
    ASSERT_EQ(game.moveList().size(), 2u) << "only the human's move and the engine's reply";
    EXPECT_EQ(game.moveList()[0], (MovePoint{5, 5}));
    EXPECT_EQ(game.moveCount(), 2) << "the engine's move is the last one shown";
    EXPECT_EQ(game.displayBoard().at(game.moveList()[1]), kWhite);
    EXPECT_EQ(game.boardSize(), 9);
    EXPECT_TRUE(savePrompts.empty()) << "Ctrl+N was dropped";
    EXPECT_TRUE(saveRequests.empty()) << "Ctrl+S was dropped";
    EXPECT_TRUE(ruleMessages.empty());
    EXPECT_FALSE(frame().busyPane()->isVisible());
    EXPECT_TRUE(frame().action(cmd::kBackOne)->isEnabled());
    EXPECT_TRUE(app.game().playingMachine());

    // The board is the human's again: the next click plays normally.
    valve.release();   // the next genmove's
    click(3, 3);
    settle();
    ASSERT_EQ(game.moveList().size(), 4u);
    EXPECT_EQ(game.moveList()[2], (MovePoint{3, 3}));
}

// The settings menu's radio groups: the opponent (GNU Go until chosen otherwise) and the built-in
// opponent's time per move. The built-in opponent is named while it thinks, takes no input
// meanwhile, and its thread is gone as soon as the mode is switched off.
TEST_F(EngineTurnTest, TheBuiltinOpponentIsChosenInTheSettingsMenuAndNamedWhileItThinks) {
    const auto checkedIn = [&](const char* submenu) {
        QStringList checked;
        for (QAction* item : menu("设置(&S)")->actions())
            if (item->menu() && item->text() == QString::fromUtf8(submenu))
                for (QAction* choice : item->menu()->actions())
                    if (choice->isChecked()) checked << choice->text();
        return checked;
    };
    frame().updateCommandStates();
    EXPECT_EQ(checkedIn("对手"), QStringList{"GNU Go"});
    EXPECT_EQ(checkedIn("思考时间"), QStringList{"1秒"});

    frame().runCommand(cmd::kOpponentBuiltin);
    frame().runCommand(cmd::kThinkThreeSeconds);
    frame().updateCommandStates();
    EXPECT_EQ(checkedIn("对手"), QStringList{"内置引擎"});
    EXPECT_EQ(checkedIn("思考时间"), QStringList{"3秒"});
    EXPECT_EQ(game().thinkingTime(), std::chrono::seconds(3));

    app.builtinOpponent().setPlayoutLimit(50);
    frame().runCommand(cmd::kSwitchPlayMode);
    settle();
    click(5, 5);
    ASSERT_EQ(game().phase(), GamePhase::EngineThinking);
    EXPECT_EQ(frame().busyPane()->text(), QStringLiteral("内置引擎正在思考……"));
    EXPECT_FALSE(enabled(cmd::kOpponentGnuGo));
    EXPECT_FALSE(enabled(cmd::kThinkTenSeconds));
    tryEverything();
    settle();
    ASSERT_EQ(doc().moveList().size(), 2u) << "only the human's move and the reply";
    EXPECT_EQ(doc().moveList()[0], (MovePoint{5, 5}));
    EXPECT_TRUE(commands().empty()) << "GNU Go was never started";

    frame().runCommand(cmd::kSwitchPlayMode);
    settle();
    EXPECT_FALSE(app.builtinOpponent().running());
    EXPECT_FALSE(app.builtinOpponent().searching());
}

// 功能 → 电脑走一步: the chosen opponent plays the side to move once, as a machine turn with its
// busy pane and its gate, in either mode; outside machine mode GNU Go comes for the move and goes.
TEST_F(EngineTurnTest, TheOpponentMoveCommandPlaysOneMachineTurnInEitherModeAndKeepsTheMode) {
    QStringList playMenu;
    for (QAction* item : menu("功能(&G)")->actions()) playMenu << item->text();
    EXPECT_TRUE(playMenu.contains(QString::fromUtf8("电脑走一步"))) << playMenu.join(' ').toStdString();
    hold("genmove");
    for (const bool machine : {false, true}) {
        SCOPED_TRACE(machine ? "machine mode" : "two players");
        if (machine) {
            frame().runCommand(cmd::kSwitchPlayMode);
            settle();
        }
        const int before = doc().moveCount();
        frame().runCommand(cmd::kOpponentMove);
        ASSERT_TRUE(runEventsUntil([&] { return game().phase() == GamePhase::EngineThinking; }));
        EXPECT_EQ(frame().busyPane()->text(), QString::fromUtf8(engine_msg::kThinking));
        EXPECT_TRUE(frame().busyPane()->isVisible());
        EXPECT_FALSE(enabled(cmd::kOpponentMove));
        tryEverything();
        valve.release();
        settle();
        ASSERT_EQ(doc().moveCount(), before + 1) << "one move, and nothing given meanwhile";
        const MovePoint placed = doc().moveList().back();
        EXPECT_EQ(doc().displayBoard().at(placed), before % 2 == 0 ? kBlack : kWhite);
        EXPECT_EQ(game().playingMachine(), machine);
        EXPECT_EQ(game().opponentRunning(), machine);
        EXPECT_FALSE(frame().busyPane()->isVisible());
        EXPECT_TRUE(enabled(cmd::kOpponentMove));
    }
    // The second start finds the engine's board empty again: its first point, taken by the move
    // before, is refused, taken back and replaced by a substitute it hears.
    const Strings log = commands();
    ASSERT_EQ(log.size(), 10u) << testing::PrintToString(log);
    EXPECT_EQ(Strings(log.begin(), log.begin() + 8),
              (Strings{"boardsize 9", "clear_board", "genmove white", "quit", "boardsize 9", "clear_board",
                       "genmove white", "undo"}));
    EXPECT_EQ(log[8].rfind("play white ", 0), 0u);
    EXPECT_EQ(log[9], "undo");
}

TEST_F(EngineTurnTest, ASlowStartAndASlowStopTakeNoCommandAndFinishWhole) {
    hold("boardsize,quit");
    frame().runCommand(cmd::kSwitchPlayMode);
    ASSERT_EQ(game().phase(), GamePhase::EngineStarting);
    EXPECT_EQ(frame().busyPane()->text(), QStringLiteral("GNU Go 正在启动……"));
    tryEverything();
    frame().runCommand(cmd::kSwitchPlayMode);   // a second mode command
    valve.release();
    settle();
    EXPECT_EQ(commands(), (Strings{"boardsize 9", "clear_board"}));
    EXPECT_TRUE(game().playingMachine()) << "the second mode command was refused";
    EXPECT_EQ(doc().moveCount(), 0);
    EXPECT_TRUE(fileMessages.empty());

    // The start is whole: the next click plays and the engine answers.
    click(5, 5);
    settle();
    EXPECT_EQ(doc().moveCount(), 2);

    const qint64 pid = app.opponent().processId();
    frame().runCommand(cmd::kSwitchPlayMode);
    ASSERT_EQ(game().phase(), GamePhase::EngineStopping);
    tryEverything();
    frame().runCommand(cmd::kSwitchPlayMode);
    valve.release();
    settle();
    EXPECT_FALSE(game().playingMachine()) << "the second mode command was refused";
    EXPECT_EQ(doc().moveCount(), 2);
    EXPECT_EQ(commands().back(), "quit");
    EXPECT_TRUE(runEventsUntil([&] { return !processExists(pid); })) << "no engine is left";
    EXPECT_TRUE(ruleMessages.empty());
}

TEST_F(EngineTurnTest, AModalDialogHeldOpenAcrossTheTurnDoesNotHoldItUp) {
    hold("genmove");
    frame().runCommand(cmd::kSwitchPlayMode);
    settle();
    click(5, 5);
    ASSERT_EQ(game().phase(), GamePhase::EngineThinking);

    // As the about box would: a modal dialog with a loop of its own. The engine answers while it
    // is open, and its move is placed then, not when the dialog goes.
    int movesWhileOpen = 0;
    QDialog dialog(&frame());
    QTimer::singleShot(0, &dialog, [&] {
        valve.release();
        runEventsUntil([&] { return game().idle(); });
        movesWhileOpen = doc().moveCount();
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(movesWhileOpen, 2);
    EXPECT_TRUE(ruleMessages.empty());
}

TEST_F(EngineTurnTest, AMessageOfTheTurnOpensWindowModalAndTheTurnGoesOnWithoutWaitingForIt) {
    qputenv("FAKE_GTP_GENMOVE", "pass");
    view().messagePresenter = [this](const QString& caption, const QString& text) {
        openMessageBox(&view(), caption, text);
    };
    frame().runCommand(cmd::kSwitchPlayMode);
    settle();
    click(5, 5);
    settle();   // a box with a loop of its own would hold the turn here until it was closed
    qunsetenv("FAKE_GTP_GENMOVE");
    EXPECT_EQ(doc().moveCount(), 2);   // the engine's pass is recorded
    const QList<QMessageBox*> boxes = frame().findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0]->isVisible());
    EXPECT_EQ(boxes[0]->windowModality(), Qt::WindowModal);
    EXPECT_EQ(boxes[0]->text().toStdString(), engineMessageText(EngineMessage::EnginePasses));
    boxes[0]->accept();
}

TEST_F(EngineTurnTest, ClosingTheWindowWaitsForTheTurnThenAsksAboutSavingThenStopsTheEngine) {
    hold("genmove");
    frame().runCommand(cmd::kSwitchPlayMode);
    settle();
    click(5, 5);
    frame().close();
    EXPECT_TRUE(frame().isVisible()) << "nothing closes while the engine thinks";
    EXPECT_TRUE(savePrompts.empty());

    // After the turn the close goes on with its usual question, answered No here: the engine
    // says goodbye and the window goes.
    answers.push_back(SaveAnswer::No);
    const qint64 pid = app.opponent().processId();
    valve.release();
    ASSERT_TRUE(runEventsUntil([&] { return !frame().isVisible(); }));
    EXPECT_EQ(doc().moveList().size(), 2u);
    EXPECT_EQ(savePrompts.size(), 1u);
    EXPECT_EQ(commands().back(), "quit");
    EXPECT_TRUE(runEventsUntil([&] { return !processExists(pid); }));
}

// The built-in opponent's search is not waited for: the close button and 文件 → 退出 drop its
// turn at once and ask about saving; the game is as it was before the turn, and a window that
// stays (the question cancelled) takes the turn up again.
TEST_F(EngineTurnTest, ClosingWhileTheBuiltinOpponentThinksDropsItsTurnAtOnce) {
    struct Case {
        const char* how;
        std::function<void(CMainFrame&)> close;
        SaveAnswer answer;
    };
    const Case cases[] = {
        {"close button, cancelled", [](CMainFrame& f) { f.close(); }, SaveAnswer::Cancel},
        {"close button", [](CMainFrame& f) { f.close(); }, SaveAnswer::No},
        {"exit command", [](CMainFrame& f) { f.runCommand(cmd::kAppExit); }, SaveAnswer::No},
    };
    BuiltinOpponent& builtin = app.builtinOpponent();
    frame().runCommand(cmd::kOpponentBuiltin);
    frame().runCommand(cmd::kThinkTenSeconds);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A window shown again, a new game and the opponent running.
        frame().show();
        game().newGame();
        if (!builtin.running()) {
            if (game().playingMachine()) frame().runCommand(cmd::kSwitchPlayMode);
            settle();
            frame().runCommand(cmd::kSwitchPlayMode);
            settle();
        }
        ASSERT_TRUE(builtin.running());
        builtin.setPlayoutLimit(0);
        click(5, 5);
        const MoveList beforeTurn = doc().moveList();
        ASSERT_EQ(game().phase(), GamePhase::EngineThinking);
        ASSERT_TRUE(runEventsUntil([&] { return builtin.searching(); }, 5'000));
        savePrompts.clear();
        answers = {c.answer};

        // The resumed turn of a window that stays is bounded by playouts.
        builtin.setPlayoutLimit(16);
        c.close(frame());
        EXPECT_EQ(savePrompts.size(), 1u) << "asked before the close returned";
        EXPECT_EQ(doc().moveList(), beforeTurn);
        if (c.answer == SaveAnswer::Cancel) {
            EXPECT_TRUE(frame().isVisible());
            EXPECT_EQ(game().phase(), GamePhase::EngineThinking) << "the turn is taken up again";
            settle();
            EXPECT_EQ(doc().moveList().size(), beforeTurn.size() + 1);
            continue;
        }
        EXPECT_FALSE(builtin.searching());
        EXPECT_TRUE(runEventsUntil([&] { return !frame().isVisible(); }, 1'000));
        EXPECT_EQ(doc().moveList(), beforeTurn);
        EXPECT_FALSE(builtin.running());
    }
}

TEST_F(EngineTurnTest, AnAnswerNobodyAskedForIsNotedInTheMessagePane) {
    qputenv("FAKE_GTP_UNASKED", "genmove");
    frame().runCommand(cmd::kSwitchPlayMode);
    settle();
    click(5, 5);
    settle();
    qunsetenv("FAKE_GTP_UNASKED");
    EXPECT_EQ(doc().moveCount(), 2);
    EXPECT_TRUE(ruleMessages.empty());
    EXPECT_EQ(frame().messagePane()->text(), QString::fromUtf8(engine_msg::kUnaskedOutputDropped));
}

TEST_F(EngineTurnTest, TheModeCommandShowsTheModeAndAMissingEngineIsNamedInTheStatusBar) {
    QAction* mode = frame().action(cmd::kSwitchPlayMode);
    EXPECT_FALSE(mode->isChecked());
    frame().runCommand(cmd::kSwitchPlayMode);
    settle();
    EXPECT_TRUE(mode->isChecked());
    EXPECT_EQ(frame().messagePane()->text(), QString::fromUtf8(kIdlePrompt));
    frame().runCommand(cmd::kSwitchPlayMode);
    settle();
    EXPECT_FALSE(mode->isChecked());

    // A program that is not there says so; one that is there but cannot start says that.
    const QString broken = path("broken-gnugo");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a program\n");
    }
    QFile::setPermissions(broken, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const std::pair<std::string, const char*> programs[] = {
        {"/nonexistent/gnugo", kEngineNotInstalledPrompt},
        {broken.toStdString(), kEngineMissingPrompt},
    };
    for (const auto& [program, prompt] : programs) {
        SCOPED_TRACE(program);
        ruleMessages.clear();
        app.opponent().setProgram(program);
        frame().runCommand(cmd::kSwitchPlayMode);
        settle();
        EXPECT_TRUE(mode->isChecked());
        EXPECT_EQ(frame().messagePane()->text(), QString::fromUtf8(prompt));
        ASSERT_EQ(ruleMessages.size(), 1u);   // the start failure's own message
        click(5, 5);
        EXPECT_EQ(doc().moveCount(), 0) << "the board takes no clicks";

        frame().runCommand(cmd::kSwitchPlayMode);
        settle();
        EXPECT_EQ(frame().messagePane()->text(), QString::fromUtf8(kIdlePrompt));
    }
    click(5, 5);
    EXPECT_EQ(doc().moveCount(), 1);
}

} // namespace
} // namespace quelda::test
