// The built-in opponent through the game in play: it makes a move on every board size, across
// mystic turns, conditional changes and passes; its proposals go through the referee that judges
// them; a stop, an abandon or a dropped turn in the middle of its search leaves no thread behind;
// its search, not its prior, finds the larger capture. Seeds and playout caps, never a clock,
// bound every search: none of this measures strength.

#include <QElapsedTimer>

#include <random>

#include "mcts/builtin_opponent.h"
#include "mcts/proposal_choice.h"
#include "rules/move_cycle.h"
#include "rules/move_flow.h"
#include "tests/engine/bridge_fixture.h"
#include "tests/support/diagram.h"
#include "tests/support/position_edit.h"

namespace quelda::test {
namespace {

// The playout cap ends every search: a time that never runs out keeps the games the same on
// every machine.
constexpr std::chrono::hours kNoTimeBound{1};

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
        // Seed, playout cap and thread count decide every search, whatever the machine.
        builtin.setSeed(5);
        builtin.setPlayoutLimit(8);
        builtin.setThreads(1);
        play.setListener(&listener);
        play.chooseThinkingTime(kNoTimeBound);
        play.switchPlayMode();
        settle(play);
    }
    ~BuiltinGame() { play.setListener(nullptr); }

    BuiltinOpponent builtin;
    GameInPlay play;
    RecordingListener listener;
};

// A seeded game of 24 moves against the built-in opponent, past the second pair of mystic turns,
// with passes and armed changes on the way: the opponent answers every move, with a move or a
// pass. Returns the record.
MoveList playSeededGame(int size) {
    BuiltinGame g(size);
    EXPECT_TRUE(g.builtin.running());
    const GameModel& game = g.play.document();
    std::mt19937 random(size);
    while (game.moveCount() < 24) {
        const int before = game.moveCount();
        if (before % 10 == 8 && game.changePermitted()) g.play.conditionalChange();
        const std::optional<MovePoint> click = randomClick(game, random);
        if (!click || random() % 8 == 0) {
            g.play.pass();
        } else if (g.play.click(click->column, click->row) != CommandOutcome::Done) {
            ADD_FAILURE() << "a legal click was not taken";
            break;
        }
        settle(g.play);
        // Two passes in a row end the game; the players play on.
        const bool ended = game.moveCount() == before + 1;
        if (!ended && game.moveCount() != before + 2) {
            ADD_FAILURE() << "the built-in side made no move after move " << before;
            break;
        }
    }
    for (const Message& m : g.listener.messages)
        EXPECT_TRUE(m.second == engine_msg::kBuiltinPasses || m.first == kRuleMessageCaption)
            << m.second;
    g.play.switchPlayMode();
    settle(g.play);
    EXPECT_FALSE(g.builtin.running());
    EXPECT_FALSE(g.builtin.searching());
    return game.moveList();
}

TEST(BuiltinOpponent, PlaysOnEverySizeAcrossMysticTurnsChangesAndPassesTheSameGameEveryTime) {
    for (const int size : {9, 13, 19}) {
        SCOPED_TRACE(size);
        const MoveList record = playSeededGame(size);
        if (size == 19) {
            EXPECT_EQ(playSeededGame(size), record);
        }
    }
}

struct RefereeCase {
    const char* name;
    int movesPlayed;       // the proposal is for the next move: odd black's, even white's
    int changePermitted;
    MovePoint point;
    bool change;
    bool taken;
};

// The search's moves reach the game only through this filter, so it must refuse what the game's
// referee refuses, for white as the engine's tests judge it and for black as the click's do.
TEST(ProposalChoice, TheRefereeFilterRefusesWhatTheGameRefuses) {
    const std::vector<std::string> rows = {".O.......",
                                           "O........",
                                           ".........",
                                           ".........",
                                           ".........",
                                           ".........",
                                           ".........",
                                           "........X",
                                           ".......X."};
    const RefereeCase cases[] = {
        {"white on a free point", 21, 0, {5, 5}, false, true},
        {"white on a stone", 21, 0, {2, 1}, false, false},
        {"white into its own suicide", 21, 0, {9, 9}, false, false},
        {"black on a free point", 20, 0, {5, 5}, false, true},
        {"black into its own suicide", 20, 0, {1, 1}, false, false},
        {"white's change at a mystic turn, earned", 29, 1, {5, 5}, true, true},
        {"white's change at a mystic turn, not earned", 29, 0, {5, 5}, true, false},
        {"white's change at a move that is not a mystic turn", 21, 1, {5, 5}, true, false},
        {"black's change at a mystic turn, earned", 28, 1, {5, 5}, true, true},
        {"black's change at a mystic turn, not earned", 28, 0, {5, 5}, true, false},
    };
    for (const RefereeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameModel game = fromDiagram(rows, c.movesPlayed);
        editPosition(game, [&](GamePosition& position) { position.changePermitted = c.changePermitted; });
        EXPECT_EQ(refereeTakes(game, c.point, c.change), c.taken);
    }
}

TEST(ProposalChoice, ItsSearchNotItsPriorTakesTheLargerOfTwoCaptures) {
    // After black's (8, 7) white may take seven stones at (1, 1) or two at (9, 7); black saves
    // the other string next. The rest of the board is settled: white wins by 5 with the seven
    // and loses by 5 with the two, komi included. Both count as a large capture and (9, 7) is
    // next to the last move, so the prior, and a search of a single playout, take the two.
    GameModel game = fromDiagram({".XXXXXXXO",
                                  "XOOOOOOOO",
                                  "XO.O.O.OO",
                                  "XOOOOOOOO",
                                  "XXXXXXXOX",
                                  "X.X.X.XOX",
                                  "XXXXXX...",
                                  "X.X.X.XXX",
                                  "XXXXXXXXX"},
                                 20);
    uint8_t changeMode = 0;
    ASSERT_EQ(playHumanMove(game, changeMode, 8, 7).outcome, ClickOutcome::Accepted);
    const auto choice = [&](int playouts, uint64_t seed) {
        const std::atomic<bool> stop{false};
        return chooseProposal({game, kNoTimeBound, playouts, 16, seed, true, 1, nullptr}, stop).point;
    };
    EXPECT_EQ(choice(1, 5), (MovePoint{9, 7})) << "the prior alone would pass this test";
    for (const uint64_t seed : {1, 2, 3})
        EXPECT_EQ(choice(300, seed), (MovePoint{1, 1})) << seed;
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

TEST(BuiltinOpponent, ADroppedTurnEndsItsSearchAtOnceLeavesTheGameAsBeforeTheTurnAndCanBeTakenUp) {
    BuiltinGame g(19);
    EXPECT_EQ(g.play.dropOpponentTurn(), CommandOutcome::Ignored) << "no turn under way";
    g.builtin.setPlayoutLimit(0);
    g.play.chooseThinkingTime(std::chrono::seconds(10));
    ASSERT_EQ(g.play.click(10, 10), CommandOutcome::Done);
    const GameModel beforeTurn = g.play.document();
    ASSERT_TRUE(runEventsUntil([&] { return g.builtin.searching(); }, 5'000));

    ASSERT_EQ(g.play.dropOpponentTurn(), CommandOutcome::Done);
    // Before the call returned: no search left, the game idle, the opponent still there.
    EXPECT_FALSE(g.builtin.searching());
    EXPECT_TRUE(g.play.idle());
    EXPECT_TRUE(g.builtin.running());
    // Nothing it had searched comes back later.
    for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
    EXPECT_TRUE(g.play.idle());
    const GameModel& game = g.play.document();
    EXPECT_EQ(game.moveList(), beforeTurn.moveList());
    EXPECT_EQ(game.moveCount(), 1);
    EXPECT_TRUE(game.displayBoard() == beforeTurn.displayBoard());
    EXPECT_TRUE(game.baseBoard() == beforeTurn.baseBoard());

    // The front end stays after all: the turn starts again and ends with the opponent's move.
    g.builtin.setPlayoutLimit(16);
    g.play.resumeOpponentTurn();
    EXPECT_EQ(g.play.phase(), GamePhase::EngineThinking);
    settle(g.play);
    EXPECT_EQ(game.moveCount(), 2);
}

} // namespace
} // namespace quelda::test
