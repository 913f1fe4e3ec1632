// Ladders as the priors read them: a string chased along the stairs to the edge is taken, one
// whose path meets a stone of its own side gets out; the atari that starts a ladder is found only
// where the ladder works.

#include <gtest/gtest.h>

#include "mcts/ladder.h"
#include "tests/support/diagram.h"

namespace quelda::test {
namespace {

// Black's stone at (4, 4) runs up and to the right; row 2 may hold black's ladder breaker.
std::vector<std::string> ladderStart(bool atari, bool breaker) {
    return {".........",
            breaker ? "......X.." : ".........",
            "...O.....",
            "..OX.....",
            atari ? "...OO...." : "....O....",
            ".........",
            ".........",
            ".........",
            "........."};
}

TEST(Ladder, TakesTheStringOnlyWhereNothingBreaksIt) {
    struct Case {
        const char* name;
        bool breaker;
        bool taken;
    };
    for (const Case c : {Case{"to the edge", false, true}, Case{"into a breaker", true, false}}) {
        SCOPED_TRACE(c.name);
        const SearchPosition inAtari(fromDiagram(ladderStart(true, c.breaker)));
        EXPECT_EQ(mcts::ladderTakes(inAtari, {4, 4}), c.taken);
        const SearchPosition twoLiberties(fromDiagram(ladderStart(false, c.breaker)));
        EXPECT_EQ(mcts::atariStartsLadder(twoLiberties, {4, 5}, kWhite), c.taken);
    }
}

} // namespace
} // namespace quelda::test
