// The invariant checker is the judge of the random games, the soak and the fuzzers: each kind of
// damage must be named, and a sound position must pass.

#include <gtest/gtest.h>

#include <functional>

#include "consistency.h"

using namespace quelda;

namespace {

// Two black stones joined at (3, 3)-(3, 4), a lone white one at (6, 6), on both boards.
GameModel soundPosition() {
    GameModel g(9);
    for (BoardPlane* plane : {&g.holoBoard, &g.baseBoard}) {
        plane->set(3, 3, kBlack);
        plane->set(3, 4, kBlack);
        plane->set(6, 6, kWhite);
    }
    const StringList strings{{{{3, 3}, {3, 4}}}, {{{6, 6}}}};
    g.holoStrings = strings;
    g.baseStrings = strings;
    return g;
}

struct Damage {
    const char* fault;   // the start of what the checker must say
    std::function<void(GameModel&)> apply;
};

TEST(Consistency, SoundPositionPasses) {
    EXPECT_EQ(checkConsistency(soundPosition()), "");
}

TEST(Consistency, NamesEachKindOfDamage) {
    const Damage cases[] = {
        {"rim damaged on baseBoard", [](GameModel& g) { g.baseBoard.set(0, 5, kEmpty); }},
        {"stone without string on holoBoard",
         [](GameModel& g) { g.holoStrings.pop_back(); }},
        {"stone in two strings on holoBoard",
         [](GameModel& g) { g.holoStrings.push_back({{{3, 4}}}); }},
        {"mixed string on baseBoard",
         [](GameModel& g) { g.baseStrings[0].points.push_back({6, 6}); g.baseStrings.pop_back(); }},
        {"equal neighbours in different strings on holoBoard",
         [](GameModel& g) { g.holoStrings = {{{{3, 3}}}, {{{3, 4}}}, {{{6, 6}}}}; }},
        {"string not connected on baseBoard",
         [](GameModel& g) {
             g.baseBoard.set(6, 6, kBlack);
             g.baseStrings = {{{{3, 3}, {3, 4}, {6, 6}}}};
         }},
        {"string point off the board on holoBoard",
         [](GameModel& g) { g.holoStrings[1].points.push_back({10, 6}); }},
        {"empty string on holoBoard", [](GameModel& g) { g.holoStrings.push_back({}); }},
        {"holographic and base boards disagree",
         [](GameModel& g) {
             g.holoBoard.set(8, 8, kBlack);
             g.holoStrings.push_back({{{8, 8}}});
         }},
        {"moveCount outside the record", [](GameModel& g) { g.moveCount = 1; }},
    };
    for (const Damage& damage : cases) {
        GameModel g = soundPosition();
        damage.apply(g);
        EXPECT_EQ(checkConsistency(g).rfind(damage.fault, 0), 0u)
            << "expected '" << damage.fault << "', got '" << checkConsistency(g) << "'";
    }
}

} // namespace
