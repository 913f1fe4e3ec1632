// The built-in opponent through the game in play: every move it makes is one the referee takes,
// on every board size, across mystic turns, conditional changes and passes; a stop or an abandon
// in the middle of its search leaves no thread behind; it sees a capture. Small fixed budgets and
// seeds: none of this measures strength.

#include <QElapsedTimer>

#include <random>

#include "mcts/builtin_opponent.h"
#include "rules/move_cycle.h"
#include "rules/move_flow.h"
#include "tests/engine/bridge_fixture.h"
#include "tests/support/diagram.h"

namespace quelda::test {
namespace {

constexpr std::chrono::milliseconds kSmallBudget{40};

// A point the click rules take, in a random order, tested on a copy; nothing when none is left.
std::optional<MovePoint> randomClick(const GameModel& game, std::mt19937& random) {
    std::vector<MovePoint> points;
    for (int column = 1; column <= game.boardSize(); ++column)
        for (int row = 1; row <= game.boardSize(); ++row) points.push_back({column, row});
    std::shuffle(points.begin(), points.end(), random);
    for (const MovePoint p : points) {
        GameModel probe = game;
        if (!firstRefusal(probe, false, p.column, p.row)) return p;
    }
    return std::nullopt;
}

struct BuiltinGame {
    explicit BuiltinGame(int size) : play(size, &builtin) {
        builtin.setSeed(5);
        builtin.setPlayoutLimit(16);
        play.setListener(&listener);
        play.chooseThinkingTime(kSmallBudget);
        play.switchPlayMode();
        settle(play);
    }
    ~BuiltinGame() { play.setListener(nullptr); }

    BuiltinOpponent builtin;
    GameInPlay play;
    RecordingListener listener;
};

TEST(BuiltinOpponent, EveryMoveItMakesIsTakenOnEverySizeAcrossMysticTurnsChangesAndPasses) {
    for (const int size : {9, 13, 19}) {
        SCOPED_TRACE(size);
        BuiltinGame g(size);
        ASSERT_TRUE(g.builtin.running());
        const GameModel& game = g.play.document();
        std::mt19937 random(size);
        // Past the second pair of mystic turns, with passes and armed changes on the way.
        while (game.moveCount() < 24) {
            const int before = game.moveCount();
            if (before % 10 == 8 && game.changePermitted()) g.play.conditionalChange();
            const std::optional<MovePoint> click = randomClick(game, random);
            if (!click || random() % 8 == 0) {
                g.play.pass();
            } else {
                ASSERT_EQ(g.play.click(click->column, click->row), CommandOutcome::Done);
            }
            settle(g.play);
            // Two passes in a row end the game; the players play on.
            const bool ended = game.moveCount() == before + 1;
            if (!ended) {
                ASSERT_EQ(game.moveCount(), before + 2) << "the built-in side made no move";
            }
        }
        for (const GamePhase phase : g.listener.phases)
            EXPECT_NE(phase, GamePhase::EngineSubstituting) << "a proposal was refused";
        for (const Message& m : g.listener.messages)
            EXPECT_TRUE(m.second == engine_msg::kBuiltinPasses || m.first == kRuleMessageCaption)
                << m.second;
        g.play.switchPlayMode();
        settle(g.play);
        EXPECT_FALSE(g.builtin.running());
        EXPECT_FALSE(g.builtin.searching());
    }
}

TEST(BuiltinOpponent, TakesTheLargeStringThatOneMoveCaptures) {
    // White's (1, 1) takes the seven black stones of the top line, which black's (1, 1) would join
    // to the stone below it; black plays far away first.
    BuiltinGame g(9);
    g.play.setUpPosition(fromDiagram({".XXXXXXXO",
                                      "XOOOOOOOO",
                                      ".........",
                                      ".........",
                                      ".........",
                                      ".........",
                                      ".........",
                                      ".........",
                                      "........."},
                                     20));
    g.builtin.setPlayoutLimit(300);
    g.play.chooseThinkingTime(std::chrono::seconds(10));
    ASSERT_EQ(g.play.click(9, 9), CommandOutcome::Done);
    settle(g.play);
    const GameModel& game = g.play.document();
    ASSERT_EQ(game.moveCount(), 22);
    EXPECT_EQ(game.moveList()[21], (MovePoint{1, 1}));
    EXPECT_EQ(game.baseBoard().at(2, 1), 0) << "the string was taken";
}

TEST(BuiltinOpponent, AStopOrAnAbandonInTheMiddleOfItsSearchLeavesNoThread) {
    for (const bool abandon : {false, true}) {
        SCOPED_TRACE(abandon ? "abandon" : "stop");
        BuiltinGame g(19);
        g.builtin.setPlayoutLimit(0);
        g.play.chooseThinkingTime(std::chrono::seconds(60));
        ASSERT_EQ(g.play.click(10, 10), CommandOutcome::Done);
        ASSERT_EQ(g.play.phase(), GamePhase::EngineThinking);
        ASSERT_TRUE(runEventsUntil([&] { return g.builtin.searching(); }, 5'000));
        if (abandon) {
            g.play.close();
        } else {
            g.builtin.stop();
            ASSERT_TRUE(runEventsUntil([&] { return !g.builtin.running(); }, 5'000));
        }
        EXPECT_FALSE(g.builtin.searching());
        EXPECT_FALSE(g.builtin.running());
        // Nothing it had searched comes back later.
        QCoreApplication::processEvents();
        EXPECT_EQ(g.play.document().moveCount(), 1);
    }
}

} // namespace
} // namespace quelda::test
