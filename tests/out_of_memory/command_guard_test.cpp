// Every game command meets memory running out at each of its allocations in turn: the reply is
// the out-of-memory message, and the game, its record, the flags and the phase are as they were.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "play/game_in_play.h"
#include "record/file_messages.h"
#include "tests/out_of_memory/failing_allocator.h"

namespace quelda {
namespace {

struct Messages : PlayListener {
    void showMessage(const std::string&, const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// A game of thirty moves on 9 x 9, the points tried in a scattered order.
void playSomeMoves(GameInPlay& game) {
    for (int i = 0; i < 81 && game.document().moveCount() < 30; ++i) game.click(1 + i * 37 % 81 / 9, 1 + i * 37 % 9);
}

// A click on the first empty point in scan order.
void clickAnEmptyPoint(GameInPlay& game) {
    for (int column = 1; column <= 9; ++column)
        for (int row = 1; row <= 9; ++row)
            if (game.document().displayBoard().at(column, row) == kEmpty) {
                game.click(column, row);
                return;
            }
}

struct State {
    GamePosition position;
    PlayFlags flags;
    GamePhase phase;
};

State stateOf(const GameInPlay& game) { return {game.document().position(), game.flags(), game.phase()}; }

void expectSame(const State& got, const State& want) {
    EXPECT_TRUE(got.position == want.position);
    EXPECT_EQ(got.position.moveList, want.position.moveList);
    EXPECT_EQ(got.position.moveCount, want.position.moveCount);
    EXPECT_EQ(got.flags.playMode, want.flags.playMode);   // whether clicks are taken is the phase
    EXPECT_EQ(got.flags.conditionalChangeMode, want.flags.conditionalChangeMode);
    EXPECT_EQ(got.flags.removalMode, want.flags.removalMode);
    EXPECT_EQ(got.phase, want.phase);
}

using Step = std::function<void(GameInPlay&)>;
const Step kAtTheEnd = [](GameInPlay&) {};
const Step kTenBack = [](GameInPlay& g) { g.navigate(Navigation::BackTen); };

TEST(CommandGuard, EveryCommandKeepsTheGameWhenMemoryRunsOut) {
    const struct {
        const char* name;
        Step setUp;
        Step command;
    } cases[] = {
        {"a click at the end", kAtTheEnd, clickAnEmptyPoint},
        {"a click that cuts the record", kTenBack, clickAnEmptyPoint},
        {"a pass", kTenBack, [](GameInPlay& g) { g.pass(); }},
        {"the passes to the eighth move", kAtTheEnd, [](GameInPlay& g) { g.passToEight(); }},
        {"a step back", kAtTheEnd, [](GameInPlay& g) { g.navigate(Navigation::BackOne); }},
        {"a step forward", kTenBack, [](GameInPlay& g) { g.navigate(Navigation::ForwardOne); }},
        {"ten steps forward", kTenBack, [](GameInPlay& g) { g.navigate(Navigation::ForwardTen); }},
        {"to the end", kTenBack, [](GameInPlay& g) { g.navigate(Navigation::ToEnd); }},
        {"a removal", [](GameInPlay& g) { g.armRemoval(); }, [](GameInPlay& g) { g.rightClick(1, 1); }},
        {"the conditional change", kAtTheEnd, [](GameInPlay& g) { g.conditionalChange(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The n-th allocation of the command fails, for every n until the command needs fewer.
        for (long n = 1;; ++n) {
            GameInPlay game(9);
            Messages messages;
            game.setListener(&messages);
            playSomeMoves(game);
            c.setUp(game);
            const State before = stateOf(game);
            messages.shown.clear();
            test::failAllocation(n);
            c.command(game);
            test::failAllocation(0);
            if (!test::allocationFailed()) break;
            SCOPED_TRACE("allocation " + std::to_string(n));
            EXPECT_EQ(messages.shown, std::vector<std::string>{msg::kOutOfMemory});
            expectSame(stateOf(game), before);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

} // namespace
} // namespace quelda
