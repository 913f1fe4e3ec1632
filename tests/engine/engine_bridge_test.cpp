// The engine's turn against the scripted fake engine: the exchange, every kind of reply, the
// checks of the engine's point, failures of the engine, the mode switch and the window's end.

#include <QCoreApplication>
#include <QElapsedTimer>

#include <fstream>

#include "engine/gtp_vertex.h"
#include "tests/engine/bridge_fixture.h"
#include "tests/support/diagram.h"
#include "tests/support/position_edit.h"

namespace quelda::test {
namespace {

using std::chrono::milliseconds;
using Strings = std::vector<std::string>;

const MovePoint kC3{3, 7};        // "C3" on 9 x 9
const MovePoint kCorner{1, 9};    // "A1" on 9 x 9: the fake engine's first free vertex
const MovePoint kCentre{5, 5};    // "E5"

// The commands after the start's boardsize and clear_board.
Strings turnCommands(const Strings& all) {
    return all.size() > 2 ? Strings(all.begin() + 2, all.end()) : Strings{};
}

TEST_F(BridgeTest, TheHumansMoveIsSentAsBlackAndTheEnginesReplyPlacedWithEitherLineEnd) {
    for (const char* eol : {"lf", "crlf"}) {
        SCOPED_TRACE(eol);
        FakeScript script{{"FAKE_GTP_EOL", eol}};
        play.newGame();
        QFile::remove(QString::fromStdString(logPath()));
        toMachineMode();
        ASSERT_TRUE(engine.running());

        EXPECT_EQ(click(kC3.column, kC3.row), CommandOutcome::Done);
        EXPECT_EQ(game.moveList(), (MoveList{kC3, kCorner}));
        EXPECT_EQ(game.displayBoard().at(kCorner), kWhite);
        EXPECT_TRUE(play.takesClicks());
        EXPECT_TRUE(listener.messages.empty());
        EXPECT_EQ(commands(), (Strings{"boardsize 9", "clear_board", "play black C3", "genmove white"}));
        switchMode();
    }
}

TEST_F(BridgeTest, ThePhasesOfAStartATurnAndAStopAreHeardInOrder) {
    toMachineMode();
    click(kCentre.column, kCentre.row);
    switchMode();
    EXPECT_EQ(listener.phases,
              (std::vector<GamePhase>{GamePhase::EngineStarting, GamePhase::Idle,
                                      GamePhase::EngineThinking, GamePhase::Idle,
                                      GamePhase::EngineStopping, GamePhase::Idle}));
    EXPECT_GE(listener.repaints, 4);   // the mode, the human's stone, the engine's, the turn's end
}

TEST_F(BridgeTest, AnAnswerNobodyAskedForIsDroppedWithANoteAndTheEnginesOwnMoveIsPlayed) {
    // While it thinks the fake writes an unasked "= A1", where the human has just played.
    FakeScript script{{"FAKE_GTP_UNASKED", "genmove"}};
    toMachineMode();
    click(kCorner.column, kCorner.row);
    const MovePoint a2{1, 8};   // the engine's own answer: the next free vertex
    EXPECT_EQ(game.moveList(), (MoveList{kCorner, a2}));
    EXPECT_TRUE(listener.messages.empty()) << "no refusal, no substitute";
    EXPECT_EQ(listener.notes, (Strings{engine_msg::kUnaskedOutputDropped}));
}

struct NoPointCase {
    const char* genmove;
    const char* message;
};

TEST_F(BridgeTest, RepliesWithoutAPointShowTheirMessageAndTheEnginePasses) {
    const NoPointCase cases[] = {
        {"pass", engine_msg::kEnginePasses},
        {"resign", engine_msg::kEnginePasses},
        {"garbage", engine_msg::kReplyEmpty},
    };
    for (const NoPointCase& c : cases) {
        SCOPED_TRACE(c.genmove);
        FakeScript script{{"FAKE_GTP_GENMOVE", c.genmove}};
        play.newGame();
        listener.messages.clear();
        toMachineMode();

        click(kC3.column, kC3.row);
        EXPECT_EQ(listener.messages, (std::vector<Message>{pipeMessage(c.message)}));
        EXPECT_EQ(game.moveList(), (MoveList{kC3, game.singlePassPoint()}));
        EXPECT_TRUE(play.takesClicks());

        // The game goes on: the next click is taken and exchanged.
        EXPECT_EQ(click(kCentre.column, kCentre.row), CommandOutcome::Done);
        EXPECT_EQ(game.moveList().at(2), kCentre);
        EXPECT_TRUE(engine.running());
        switchMode();
    }
}

TEST_F(BridgeTest, ARefusedOrUnreadablePointIsReplacedAndTakenBackFromTheEngine) {
    for (const char* genmove : {"occupied", "badvertex"}) {
        SCOPED_TRACE(genmove);
        FakeScript script{{"FAKE_GTP_GENMOVE", genmove}};
        play.newGame();
        QFile::remove(QString::fromStdString(logPath()));
        toMachineMode();

        click(kC3.column, kC3.row);
        ASSERT_EQ(game.moveCount(), 2);
        const MovePoint substitute = game.moveList().at(1);
        EXPECT_TRUE(game.isBoardPoint(substitute));
        EXPECT_NE(substitute, kC3);
        EXPECT_EQ(game.displayBoard().at(substitute), kWhite);
        EXPECT_EQ(turnCommands(commands()),
                  (Strings{"play black C3", "genmove white", "undo",
                           "play white " + toVertex(substitute.column, substitute.row, 9), "undo"}));
        EXPECT_TRUE(listener.messages.empty());
        EXPECT_TRUE(play.takesClicks());
        switchMode();
    }
}

struct FailureCase {
    const char* genmove;
    int normalGenmovesFirst;
};

TEST_F(BridgeTest, AnEngineThatHangsFloodsOrDiesEndsTheTurnAndThePlayGoesOn) {
    const FailureCase cases[] = {{"hang", 0}, {"flood", 0}, {"die", 1}};
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.genmove);
        FakeScript script{{"FAKE_GTP_GENMOVE", c.genmove},
                          {"FAKE_GTP_AFTER", std::to_string(c.normalGenmovesFirst)}};
        play.newGame();
        listener.messages.clear();
        toMachineMode();
        const qint64 pid = engine.processId();
        MoveList expected;
        for (int i = 0; i < c.normalGenmovesFirst; ++i) {   // a game under way
            click(2, 2 + i);
            expected = game.moveList();
        }

        // Only the reply that goes wrong waits out a short limit: on a loaded machine the
        // start-up replies may take longer than that.
        engine.setReadTimeout(milliseconds(300));
        click(kC3.column, kC3.row);
        engine.setReadTimeout(GtpClient::kDefaultReadTimeout);
        expected.push_back(kC3);
        EXPECT_EQ(listener.messages, (std::vector<Message>{pipeMessage(engine_msg::kReadFailed)})) << testing::PrintToString(commands());
        EXPECT_EQ(game.moveList(), expected);
        EXPECT_TRUE(play.takesClicks());
        EXPECT_FALSE(engine.running());
        EXPECT_TRUE(runEventsUntil([&] { return !processExists(pid); }));

        // The gone engine is not written to: the next turn says so at once.
        listener.messages.clear();
        EXPECT_EQ(click(kCentre.column, kCentre.row), CommandOutcome::Done);
        expected.push_back(kCentre);
        EXPECT_EQ(listener.messages, (std::vector<Message>{pipeMessage(engine_msg::kWriteFailed)}));
        EXPECT_EQ(game.moveList(), expected);
        EXPECT_TRUE(play.takesClicks());

        // Two mode switches bring a new engine; the record is kept.
        listener.messages.clear();
        switchMode();
        qunsetenv("FAKE_GTP_GENMOVE");
        toMachineMode();
        EXPECT_TRUE(listener.messages.empty());
        click(8, 2);
        EXPECT_EQ(game.moveCount(), static_cast<int>(expected.size()) + 2);
        EXPECT_TRUE(listener.messages.empty());
        switchMode();
    }
}

TEST_F(BridgeTest, AnEngineThatDiesAtOnceLeavesTheBoardToTheHuman) {
    FakeScript script{{"FAKE_GTP_START", "die"}};
    toMachineMode();
    ASSERT_EQ(listener.messages.size(), 1u);   // its first command either fails or gets no reply
    EXPECT_EQ(listener.messages[0].first, engine_msg::kPipeCaption);
    EXPECT_FALSE(engine.running());

    listener.messages.clear();
    EXPECT_EQ(click(kC3.column, kC3.row), CommandOutcome::Done);
    EXPECT_EQ(game.moveList(), (MoveList{kC3}));
    EXPECT_EQ(listener.messages, (std::vector<Message>{pipeMessage(engine_msg::kWriteFailed)}));
    EXPECT_TRUE(play.takesClicks());
}

TEST_F(BridgeTest, AProgramThatCannotStartShutsTheBoardUntilTheNextModeSwitch) {
    engine.setProgram("/nonexistent/gnugo");
    switchMode();
    EXPECT_EQ(listener.messages,
              (std::vector<Message>{{engine_msg::kStartCaption, engine_msg::kLoadFailed}}));
    EXPECT_EQ(play.flags().playMode, PlayMode::HumanVsMachine);
    EXPECT_FALSE(play.boardInputEnabled());
    EXPECT_EQ(click(kC3.column, kC3.row), CommandOutcome::Ignored);
    EXPECT_EQ(game.moveCount(), 0);

    listener.messages.clear();
    switchMode();
    EXPECT_TRUE(listener.messages.empty());
    EXPECT_EQ(play.flags().playMode, PlayMode::HumanVsHuman);
    EXPECT_TRUE(play.boardInputEnabled());
    EXPECT_EQ(click(kC3.column, kC3.row), CommandOutcome::Done);
}

TEST_F(BridgeTest, SwitchingTheModeTwiceStartsAndStopsTheEngineAndKeepsTheGame) {
    click(kC3.column, kC3.row);   // two-player mode: no engine
        const GameModel before = game;

    toMachineMode();
    const qint64 pid = engine.processId();
    EXPECT_TRUE(processExists(pid));
    EXPECT_TRUE(play.takesClicks());
    switchMode();
    EXPECT_EQ(play.flags().playMode, PlayMode::HumanVsHuman);
    EXPECT_FALSE(engine.running());
    EXPECT_TRUE(runEventsUntil([&] { return !processExists(pid); }));
    EXPECT_EQ(commands(), (Strings{"boardsize 9", "clear_board", "quit"}));

    EXPECT_EQ(game.moveList(), before.moveList());
    EXPECT_EQ(game.displayBoard(), before.displayBoard());
    EXPECT_EQ(game.baseBoard(), before.baseBoard());
    EXPECT_TRUE(listener.messages.empty());

    click(kCentre.column, kCentre.row);   // two-player again: only the human's move
    EXPECT_EQ(game.moveList(), (MoveList{kC3, kCentre}));
}

TEST_F(BridgeTest, ClosingStopsTheEngineTheUsualWayOrAtOnce) {
    // The front end's goodbye: quit, within its bound, then the game is idle again.
    toMachineMode();
    qint64 pid = engine.processId();
    ASSERT_EQ(play.stopOpponent(), CommandOutcome::Done);
    settle(play);
    EXPECT_FALSE(engine.running());
    EXPECT_TRUE(runEventsUntil([&] { return !processExists(pid); }));
    EXPECT_EQ(commands().back(), "quit");
    play.close();
    EXPECT_FALSE(play.boardInputEnabled());

    // Going away with the engine still running ends it at once.
    GnuGoOpponent other;
    other.setProgram(fakeEnginePath());
    {
        GameInPlay second(9, &other);
        second.switchPlayMode();
        settle(second);
        pid = other.processId();
        ASSERT_TRUE(processExists(pid));
    }
    EXPECT_FALSE(other.running());
    EXPECT_TRUE(runEventsUntil([&] { return !processExists(pid); }));
}

TEST_F(BridgeTest, TheEngineKeepsTheBoardSizeItWasStartedWith) {
    play.setBoardSize(19);
    toMachineMode();
    EXPECT_EQ(engine.boardSize(), 19);

    play.setBoardSize(9);   // the size command: a new, smaller game; the engine is not told
    click(kC3.column, kC3.row);
    EXPECT_EQ(engine.boardSize(), 19);
    const Strings sent = commands();
    EXPECT_EQ(sent.at(0), "boardsize 19");
    EXPECT_EQ(sent.at(2), "play black C13");
    // The engine's A1 lies off the 9 x 9 board: refused, and a point of the board is played.
    ASSERT_EQ(game.moveCount(), 2);
    EXPECT_TRUE(game.isBoardPoint(game.moveList()[1]));
    EXPECT_EQ(sent.at(4), "undo");
}

TEST_F(BridgeTest, AfterAPassTheHumansWhiteMoveIsStillSentAsBlack) {
    toMachineMode();
    play.pass();                 // move 1; the engine is not told
    click(kC3.column, kC3.row);    // move 2, a white stone
    EXPECT_EQ(game.displayBoard().at(kC3), kWhite);
    EXPECT_EQ(commands().at(2), "play black C3");
    EXPECT_EQ(game.moveList().back(), kCorner);   // move 3, black
    EXPECT_EQ(game.displayBoard().at(kCorner), kBlack);
}

struct CornerCase {
    const char* name;
    Strings rows;
    int movesPlayed;   // the human plays the next move, the engine the one after
    int cornerHolo;    // the engine's stone at A1, or 0 when its point is refused
};

// The engine always answers A1, the bottom left corner.
TEST_F(BridgeTest, TheEnginesPointIsJudgedAsTheMoveTheCycleMakesOfIt) {
    const Strings mysticCorner = {".........", ".........", ".........", ".........", ".........",
                                  ".........", ".........", "M........", ".M......."};
    const Strings blackCorner = {".........", ".........", ".........", ".........", ".........",
                                 ".........", ".........", "X........", ".X......."};
    const CornerCase cases[] = {
        {"move 10 among unattributed mystic stones: no suicide test", mysticCorner, 8, kMysticHolo},
        {"move 8 among unattributed mystic stones: suicide", mysticCorner, 6, 0},
        {"move 10 (white's mystic stone) in black's eye", blackCorner, 8, 0},
        {"move 9 (black's mystic stone) among black stones", blackCorner, 7, kMysticHolo},
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(c.name);
        play.setUpPosition(fromDiagram(c.rows, c.movesPlayed));
        QFile::remove(QString::fromStdString(logPath()));
        toMachineMode();
        click(kCentre.column, kCentre.row);
        ASSERT_EQ(game.moveCount(), c.movesPlayed + 2);
        const MovePoint engineMove = game.moveList().back();
        if (c.cornerHolo != 0) {
            EXPECT_EQ(engineMove, kCorner);
            EXPECT_EQ(game.holoBoard().at(kCorner), c.cornerHolo);
        } else {
            EXPECT_NE(engineMove, kCorner);
            EXPECT_EQ(game.holoBoard().at(kCorner), kEmpty);
            EXPECT_EQ(commands().at(4), "undo");
        }
        switchMode();
    }
}

TEST_F(BridgeTest, TheEnginesMoveEndingInEightUpdatesTheConditionalChange) {
    // White's move 8 at A1 leaves the black stone beside it with one liberty.
    GameModel position = fromDiagram({".........", ".........", ".........", ".........", ".........",
                                      ".........", ".........", ".........", ".XO......"},
                                     6);
    test::editPosition(position, [](GamePosition& p) { p.changePermitted = 0; });
    play.setUpPosition(position);
    toMachineMode();
    click(kCentre.column, kCentre.row);
    ASSERT_EQ(game.moveList().back(), kCorner);
    EXPECT_EQ(game.changePermitted(), 1);
}

// Every point black: a black move on the last empty corner is suicide, a white one captures.
TEST_F(BridgeTest, TheSubstituteSearchFindsTheOnlyLegalPointOrReportsNone) {
    Strings rows(9, "XXXXXXXXX");
    rows[0][0] = '.';
    for (const auto& [movesPlayed, legal] : {std::pair{0, false}, std::pair{1, true}}) {
        play.setUpPosition(fromDiagram(rows, movesPlayed));
        const std::optional<MovePoint> p = play.pickSubstitutePoint();
        EXPECT_EQ(p.has_value(), legal) << movesPlayed;
        if (legal) {
            EXPECT_EQ(*p, (MovePoint{1, 1}));
        }
    }
}

TEST_F(BridgeTest, WithNoLegalPointTheEnginePasses) {
    // Black plays its mystic stone (move 9) on J1; the engine's occupied answer is refused and
    // the last empty point is black's one-liberty eye for white's mystic stone (move 10).
    Strings rows(9, "XXXXXXXXX");
    rows[0][0] = '.';
    rows[8][8] = '.';
    play.setUpPosition(fromDiagram(rows, 8));
    FakeScript script{{"FAKE_GTP_GENMOVE", "occupied"}};
    toMachineMode();
    EXPECT_EQ(click(9, 9), CommandOutcome::Done);
    EXPECT_EQ(listener.messages, (std::vector<Message>{pipeMessage(engine_msg::kEnginePasses)}));
    EXPECT_EQ(game.moveCount(), 10);
    EXPECT_EQ(game.moveList().back(), game.singlePassPoint());
    EXPECT_EQ(game.displayBoard().at(1, 1), kEmpty);
    EXPECT_TRUE(play.takesClicks());
}

} // namespace
} // namespace quelda::test

namespace quelda::test {
namespace {

// Resident memory of this process in bytes.
long long residentBytes() {
    long long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * 4096;
}

// A bound far beyond any sound wait here and far below the limits the engine is given: a wait
// that ran into its limit instead of ending at once shows as the turn taking longer than this.
constexpr auto kAtOnce = std::chrono::seconds(8);

struct HostileCase {
    const char* genmove;
    const char* message;   // what the turn that meets it says
};

TEST_F(BridgeTest, AnEngineThatClosesAPipeEndsTheWaitAtOnce) {
    engine.setReadTimeout(std::chrono::seconds(30));
    // closeout: the genmove reply can never come. closein: the reply comes, but the next turn
    // cannot write its first command.
    const HostileCase cases[] = {{"closeout", engine_msg::kReadFailed},
                                 {"closein", engine_msg::kWriteFailed}};
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.genmove);
        FakeScript script{{"FAKE_GTP_GENMOVE", c.genmove}};
        play.newGame();
        listener.messages.clear();
        toMachineMode();
        QElapsedTimer clock;
        clock.start();
        click(kC3.column, kC3.row);
        if (std::string(c.genmove) == "closein") {
            EXPECT_TRUE(listener.messages.empty());
            click(kCentre.column, kCentre.row);
        }
        EXPECT_LT(clock.elapsed(), std::chrono::milliseconds(kAtOnce).count());
        EXPECT_EQ(listener.messages, (std::vector<Message>{pipeMessage(c.message)}));
        EXPECT_TRUE(play.takesClicks());
        switchMode();
    }
}

TEST_F(BridgeTest, AnEngineSlowOnEveryCommandEndsTheTurnAtTheTurnsBound) {
    // Each reply within the read limit, the turn as a whole not.
    FakeScript script{{"FAKE_GTP_SLOW_MS", "700"}};
    engine.setReadTimeout(std::chrono::seconds(30));
    engine.setTurnLimit(std::chrono::milliseconds(1000));
    toMachineMode();
    QElapsedTimer clock;
    clock.start();
    click(kC3.column, kC3.row);
    EXPECT_LT(clock.elapsed(), std::chrono::milliseconds(kAtOnce).count());
    EXPECT_EQ(listener.messages, (std::vector<Message>{pipeMessage(engine_msg::kReadFailed)}));
    EXPECT_EQ(game.moveList(), (MoveList{kC3}));
    EXPECT_FALSE(engine.running());
}

TEST_F(BridgeTest, OutputNobodyAskedForIsDroppedAndABabblingEngineEnded) {
    FakeScript script{{"FAKE_GTP_IDLE", "flood"}};
    toMachineMode();
    const long long before = residentBytes();
    // The window's event loop between turns.
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 1500) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_LT(residentBytes() - before, 32LL << 20);
    EXPECT_FALSE(engine.running());
    // The next turn says the engine is gone; the game goes on.
    click(kC3.column, kC3.row);
    EXPECT_EQ(listener.messages, (std::vector<Message>{pipeMessage(engine_msg::kWriteFailed)}));
    EXPECT_EQ(game.moveList(), (MoveList{kC3}));
}

TEST_F(BridgeTest, StoppingAnEngineThatLingersTakesTheQuitLimitAtMost) {
    FakeScript script{{"FAKE_GTP_QUIT", "linger"}};
    engine.setReadTimeout(std::chrono::seconds(30));
    toMachineMode();
    const qint64 pid = engine.processId();
    QElapsedTimer clock;
    clock.start();
    switchMode();
    EXPECT_LT(clock.elapsed(), std::chrono::milliseconds(kAtOnce).count());
    EXPECT_TRUE(runEventsUntil([&] { return !processExists(pid); }));
}

} // namespace
} // namespace quelda::test
