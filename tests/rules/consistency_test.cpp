// The invariant checker is the judge of the random games, the differential test, the soak and the
// fuzzers: each kind of damage must be named, and every state the rules reach must pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "rules/consistency.h"
#include "tests/support/diagram.h"
#include "tests/support/position_edit.h"

using namespace quelda;
using Rows = std::vector<std::string>;

namespace {

// Eleven moves on 9 x 9, move 10 a pass (its code 2 in the display's pass cell):
//   .X.......     5 (2,1)
//   XXB......     1 (1,2)  3 (2,2)  9 (3,2): black's mystic stone, next to the only string with
//   .........                               an eye region, so attributed to black
//   .......O.     8 (8,4)
//   ....X....     7 (5,5)
//   ....X..O.    11 (5,6)  4 (8,6)
//   .........
//   .....O.O.     6 (6,8)  2 (8,8)
//   .........
GameModel soundPosition() {
    GameModel g(9);
    const MoveList moves{{1, 2}, {8, 8}, {2, 2}, {8, 6}, {2, 1}, {6, 8}, {5, 5}, {8, 4}, {3, 2}};
    for (const MovePoint p : moves) g.placeMove(p.column, p.row, false);
    g.onPass();
    g.placeMove(5, 6, false);
    return g;
}

void eraseStringAt(StringList& list, MovePoint p) { list.erase(list.begin() + findStringIndex(list, p)); }

void setOnAllPlanes(GamePosition& g, MovePoint p, int code) {
    g.holoBoard.set(p, code);
    g.baseBoard.set(p, code);
    g.displayBoard.set(p, code);
}

struct Damage {
    const char* fault;   // the start of what the checker must say
    std::function<void(GamePosition&)> edit;
    bool rebuildBaseStrings = false;   // the base strings rebuilt from the edited plane
};

TEST(Consistency, TheFixtureIsWhatItsDiagramSays) {
    const GameModel g = soundPosition();
    EXPECT_EQ(test::toDiagram(g), (Rows{".X.......", "XXB......", ".........", ".......O.", "....X....",
                                        "....X..O.", ".........", ".....O.O.", "........."}));
    EXPECT_EQ(g.displayBoard().at(g.singlePassPoint()), kMysticBase);
    EXPECT_EQ(checkConsistency(g), "");
}

TEST(Consistency, NamesEachKindOfDamage) {
    const Damage cases[] = {
        // rims
        {"rim damaged on baseBoard", [](GamePosition& g) { g.baseBoard.set(0, 5, kEmpty); }},
        {"rim damaged on displayBoard", [](GamePosition& g) { g.displayBoard.set(0, 3, kBlack); }},
        {"rim damaged on displayBoard", [](GamePosition& g) { g.displayBoard.set(11, 10, kMysticHolo); }},   // the pass cell
        // the three planes point by point
        {"holographic and base boards disagree", [](GamePosition& g) { g.holoBoard.set(9, 9, kBlack); }},
        {"display code without a stone", [](GamePosition& g) { g.displayBoard.set(9, 9, kBlack); }},
        {"display code of a black or white stone", [](GamePosition& g) { g.displayBoard.set(5, 5, kWhite); }},
        {"base code of a black or white stone", [](GamePosition& g) { g.baseBoard.set(5, 5, kWhite); }},
        {"display code of a mystic stone", [](GamePosition& g) { g.displayBoard.set(3, 2, kDisplayMysticWhite); }},
        {"base code of a mystic stone", [](GamePosition& g) { g.baseBoard.set(3, 2, kMysticHolo); }},
        {"unknown code on holoBoard", [](GamePosition& g) { g.holoBoard.set(5, 5, kMysticBase); }},
        // the string lists against their planes
        {"stone without string on holoBoard", [](GamePosition& g) { eraseStringAt(g.holoStrings, {8, 8}); }},
        {"stone in two strings on holoBoard", [](GamePosition& g) { g.holoStrings.push_back({{{5, 6}}}); }},
        {"mixed string on baseBoard",
         [](GamePosition& g) {
             eraseStringAt(g.baseStrings, {8, 8});
             g.baseStrings[0].points.push_back({8, 8});
         }},
        {"equal neighbours in different strings on holoBoard",
         [](GamePosition& g) {
             eraseStringAt(g.holoStrings, {5, 5});
             g.holoStrings.push_back({{{5, 5}}});
             g.holoStrings.push_back({{{5, 6}}});
         }},
        {"string not connected on holoBoard",
         [](GamePosition& g) {
             eraseStringAt(g.holoStrings, {2, 2});
             eraseStringAt(g.holoStrings, {5, 5});
             g.holoStrings.push_back({{{1, 2}, {2, 2}, {2, 1}, {5, 5}, {5, 6}}});
         }},
        {"string point off the board on holoBoard",
         [](GamePosition& g) { g.holoStrings[0].points.push_back({10, 6}); }},
        {"empty string on holoBoard", [](GamePosition& g) { g.holoStrings.push_back({}); }},
        // the order of the lists
        {"base strings out of the order of their rebuild",
         [](GamePosition& g) { std::swap(g.baseStrings[0], g.baseStrings[1]); }},
        {"last stone placed not in the last string on holoBoard",
         [](GamePosition& g) { std::swap(g.holoStrings.back(), g.holoStrings.front()); }},
        // the stones against the record
        {"stone that no move on the board put down",
         [](GamePosition& g) {
             setOnAllPlanes(g, {9, 1}, kBlack);
             g.holoStrings.push_back({{{9, 1}}});
             g.baseStrings.push_back({{{9, 1}}});
         }},
        {"stone unlike the move that put it down", [](GamePosition& g) { setOnAllPlanes(g, {8, 8}, kBlack); }},
        {"mystic stone not in the colour of its attribution",
         [](GamePosition& g) {
             g.baseBoard.set(3, 2, kWhite);
             g.displayBoard.set(3, 2, kDisplayMysticWhite);
         },
         true},
        // counters, the last move
        {"moveCount outside the record", [](GamePosition& g) { g.moveCount = 12; }},
        {"changePermitted 2", [](GamePosition& g) { g.changePermitted = 2; }},
        {"last-move code '00'", [](GamePosition& g) { g.lastMoveCode = "00"; }},
        {"last-move label", [](GamePosition& g) { g.lastMoveLabel = kLabelWhite; }},
    };
    for (const Damage& damage : cases) {
        GameModel g = soundPosition();
        test::editPosition(g, damage.edit);
        if (damage.rebuildBaseStrings) g.rebuildBaseStrings();
        EXPECT_EQ(checkConsistency(g).rfind(damage.fault, 0), 0u)
            << "expected '" << damage.fault << "', got '" << checkConsistency(g) << "'";
    }
}

TEST(Consistency, PassesTheStatesThatOnlyLookOdd) {
    // A removal leaves the colours of the last attribution: the mystic stone stays black with the
    // black string gone, until the next move settles.
    GameModel removed = soundPosition();
    removed.rightClickRemoval(2, 2, true);
    EXPECT_EQ(removed.displayBoard().at(3, 2), kDisplayMysticBlack);
    EXPECT_EQ(checkConsistency(removed), "");
    GameModel pretending = removed;
    test::editPosition(pretending, [](GamePosition& p) { p.attributionCurrent = true; });
    EXPECT_EQ(checkConsistency(pretending).rfind("mystic stone not in the colour", 0), 0u);
    removed.placeMove(9, 9, false);
    EXPECT_TRUE(removed.attributionCurrent());
    EXPECT_EQ(removed.displayBoard().at(3, 2), kMysticBase);

    // The attribute-change trial leaves both lists in scan order, the last stone's string anywhere.
    GameModel tried = soundPosition();
    tried.isAttributeChangeCapture(9, 1);
    EXPECT_NE(tried.holoStrings().back().points, (std::vector<MovePoint>{{5, 5}, {5, 6}}));
    EXPECT_EQ(checkConsistency(tried), "");

    // A new game keeps the last move's label and code.
    GameModel cleared = soundPosition();
    cleared.clearGame();
    EXPECT_EQ(cleared.lastMoveLabel(), kLabelBlack);
    EXPECT_EQ(checkConsistency(cleared), "");
}

} // namespace
