// One move of the chosen opponent for the side to move, in either play mode: the built-in
// opponent bounded by playouts, and GNU Go's stand-in, whose first point on its own empty board
// is one the game has already taken, so that the referee and the substitute come into play.

#include "mcts/builtin_opponent.h"
#include "rules/move_cycle.h"
#include "rules/move_flow.h"
#include "tests/engine/bridge_fixture.h"

namespace quelda::test {
namespace {

// The fake engine's first answer on an empty 9 x 9 board: A1, the lower left corner.
constexpr MovePoint kFakeFirstPoint{1, 9};

struct OpponentMoveCase {
    const char* name;
    bool builtin;
    bool machineMode;
    int movesBefore;   // 0: black to move, 1: white to move
};

// The built-in opponent outlives the game in play, which still speaks to the opponent it holds
// when it goes: a base before the fixture is destroyed after it.
struct BuiltinOpponentHolder {
    BuiltinOpponent builtin;
};

class OpponentMoveTest : public BuiltinOpponentHolder,
                         public BridgeTest,
                         public testing::WithParamInterface<OpponentMoveCase> {};

TEST_P(OpponentMoveTest, PlaysOneMoveTheRulesTakeForTheSideToMoveAndLeavesTheModeAsItWas) {
    const OpponentMoveCase& c = GetParam();
    builtin.setSeed(3);
    builtin.setPlayoutLimit(16);
    if (c.builtin) {
        ASSERT_EQ(play.chooseOpponent(&builtin), CommandOutcome::Done);
        // The playouts bound the search, not the clock.
        ASSERT_EQ(play.chooseThinkingTime(std::chrono::hours(1)), CommandOutcome::Done);
    }
    // Black's first stone where the fake engine, which never saw it, will want to play.
    if (c.movesBefore == 1) click(kFakeFirstPoint.column, kFakeFirstPoint.row);
    if (c.machineMode) ASSERT_NO_FATAL_FAILURE(toMachineMode());
    ASSERT_EQ(game.moveCount(), c.movesBefore);
    const GameModel before = game;
    const PlayMode mode = play.flags().playMode;
    listener.phases.clear();

    ASSERT_EQ(play.opponentMove(), CommandOutcome::Done);
    settle(play);

    ASSERT_EQ(game.moveCount(), c.movesBefore + 1) << "one move, by the side to move";
    const MovePoint placed = game.moveList().back();
    ASSERT_TRUE(game.isBoardPoint(placed)) << "a move, not a pass, on a board this empty";
    GameModel probe = before;
    EXPECT_EQ(firstRefusal(probe, false, placed.column, placed.row), nullptr);
    EXPECT_EQ(game.displayBoard().at(placed), sideCode(game.moveCount()));
    EXPECT_EQ(play.flags().playMode, mode);
    EXPECT_EQ(play.opponentRunning(), c.machineMode) << "outside machine mode it came for one move";
    EXPECT_TRUE(play.takesClicks());
    // The turn showed as a machine turn, with a start and a stop around it outside machine mode.
    std::vector<GamePhase> expected{GamePhase::EngineThinking};
    if (!c.builtin && c.movesBefore == 1) expected.push_back(GamePhase::EngineSubstituting);
    if (!c.machineMode) {
        expected.insert(expected.begin(), GamePhase::EngineStarting);
        expected.push_back(GamePhase::EngineStopping);
    }
    expected.push_back(GamePhase::Idle);
    EXPECT_EQ(listener.phases, expected);
    if (!c.builtin && c.movesBefore == 1) {
        EXPECT_NE(placed, kFakeFirstPoint) << "the taken point was refused";
    }
    if (c.machineMode) ASSERT_NO_FATAL_FAILURE(switchMode());
}

INSTANTIATE_TEST_SUITE_P(
    BothModesBothSides, OpponentMoveTest,
    testing::Values(OpponentMoveCase{"BuiltinTwoPlayersBlack", true, false, 0},
                    OpponentMoveCase{"BuiltinTwoPlayersWhite", true, false, 1},
                    OpponentMoveCase{"BuiltinMachineBlack", true, true, 0},
                    OpponentMoveCase{"BuiltinMachineWhite", true, true, 1},
                    OpponentMoveCase{"GnuGoTwoPlayersBlack", false, false, 0},
                    OpponentMoveCase{"GnuGoTwoPlayersWhite", false, false, 1},
                    OpponentMoveCase{"GnuGoMachineBlack", false, true, 0},
                    OpponentMoveCase{"GnuGoMachineWhite", false, true, 1}),
    [](const testing::TestParamInfo<OpponentMoveCase>& info) { return std::string(info.param.name); });

// GNU Go outside machine mode: started on its own empty board for the move, asked, and gone.
TEST_F(BridgeTest, OpponentMoveOutsideMachineModeStartsGnuGoAsksItOnceAndStopsIt) {
    ASSERT_EQ(play.opponentMove(), CommandOutcome::Done);
    settle(play);
    EXPECT_EQ(commands(), (std::vector<std::string>{"boardsize 9", "clear_board", "genmove white", "quit"}));
    EXPECT_EQ(game.moveList(), (MoveList{kFakeFirstPoint}));
    EXPECT_FALSE(play.opponentRunning());
}

// An engine that cannot be started says so, and the board stays the human's.
TEST_F(BridgeTest, OpponentMoveWithAnEngineThatCannotStartShowsWhyAndLeavesTheBoardOpen) {
    engine.setProgram(logDir.filePath("no engine here").toStdString());
    ASSERT_EQ(play.opponentMove(), CommandOutcome::Done);
    settle(play);
    EXPECT_EQ(listener.messages, (std::vector<Message>{{engine_msg::kStartCaption, engine_msg::kLoadFailed}}));
    EXPECT_EQ(game.moveCount(), 0);
    EXPECT_EQ(play.flags().playMode, PlayMode::HumanVsHuman);
    EXPECT_TRUE(play.takesClicks());
    ASSERT_EQ(play.click(5, 5), CommandOutcome::Done);
}

} // namespace
} // namespace quelda::test
