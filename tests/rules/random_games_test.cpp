// Random games through the click flow, passes, the conditional change and removals, with the
// invariant checker after every command: every stone in exactly one string of its list, lists
// true to their planes, the rim intact.

#include <gtest/gtest.h>

#include <random>

#include "rules/consistency.h"
#include "rules/move_flow.h"

using namespace quelda;

namespace {

void playRandomGame(int size, unsigned seed, int commands) {
    std::mt19937 rng(seed);
    GameModel g(size);
    bool changeArmed = false;
    std::uniform_int_distribution<int> point(1, size);
    std::uniform_int_distribution<int> dice(0, 99);
    for (int i = 0; i < commands; ++i) {
        const int roll = dice(rng);
        if (roll < 3) {
            g.onPass();
        } else if (roll < 5) {
            g.onPassToEight();
        } else if (roll < 9) {
            if (requestConditionalChange(g).arms) changeArmed = true;
        } else if (roll < 11) {
            g.rightClickRemoval(point(rng), point(rng), true);
        } else {
            if (playHumanMove(g, changeArmed, point(rng), point(rng)).outcome == ClickOutcome::Accepted)
                changeArmed = false;
        }
        const std::string fault = checkConsistency(g);
        ASSERT_EQ(fault, "") << "size " << size << " seed " << seed << " command " << i;
    }
}

} // namespace

TEST(RandomGames, InvariantsHoldAfterEveryCommand) {
    for (const int size : {9, 13, 19})
        for (unsigned seed = 1; seed <= 3; ++seed) playRandomGame(size, seed * 7919 + size, 200);
}
