/*
 * Checks which clicks the rules refuse, with which message, and how accepted moves, passes and
 * removals change the game. Positions come mostly from diagrams with a count of moves already
 * made, so the move under test has the next number: 10 sets up move 11, an ordinary black stone,
 * while 8 sets up move 9, a mystic turn. One helper asks for the message without playing; another
 * plays the click and carries the armed conditional change from one click to the next. Points are
 * written column first, then row.
 */
#include <gtest/gtest.h>

#include "rules/messages.h"
#include "rules/move_flow.h"
#include "tests/support/diagram.h"
#include "tests/support/position_edit.h"

using namespace quelda;
using quelda::test::fromDiagram;
using Rows = std::vector<std::string>;

namespace {
// The message a click at (c, r) gets on the given position, "" when the move may be placed.
std::string refusal(GameModel& g, int c, int r, bool changeArmed = false) {
    // Null means no objection. Turning it into an empty string lets the tables compare messages by
    // content instead of by pointer.
    const char* m = firstRefusal(g, changeArmed, c, r);
    return m ? m : "";
}

// The one piece of click state the rules read, kept by the caller as play keeps it.
struct ClickState {
    bool conditionalChangeMode = false;
};

// An accepted move uses up the armed change. Refused and Ignored clicks leave the flag alone, so
// the player can try another point with the change still armed.
ClickVerdict click(GameModel& g, ClickState& state, int c, int r) {
    const ClickVerdict verdict = playHumanMove(g, state.conditionalChangeMode, c, r);
    if (verdict.outcome == ClickOutcome::Accepted) state.conditionalChangeMode = false;
    return verdict;
}

// A request that does not arm leaves the flag as it was and never clears it. The returned message
// can be null, so callers must check for that before treating it as text.
const char* onConditionalChange(const GameModel& g, ClickState& state) {
    const ChangeRequest request = requestConditionalChange(g);
    if (request.arms) state.conditionalChangeMode = true;
    return request.message;
}
} // namespace

TEST(Suicide, ClosedPointsAreRefusedUnlessTheMoveCapturesOrJoinsALivingString) {
    struct Case { const char* why; Rows rows; int moves; MovePoint point; bool suicide; };
    // In the second case the white stones (3,2) and (2,3) both have (3,3) as their last liberty,
    // so the capture opens space for the black stone. In the fourth, black (1,2) and (1,4) share
    // the single liberty (1,3); filling it leaves a string of three with none. The last two differ
    // in the count alone, 10 for black's move 11 and 11 for white's move 12.
    const Case cases[] = {
        {"four white stones with liberties", {".....", "..O..", ".O.O.", "..O..", "....."}, 10, {3, 3}, true},
        {"one white stone in atari is captured",
         {"..X..", ".XOX.", "XO.O.", ".XO..", "....."}, 10, {3, 3}, false},
        {"own string with a second liberty", {".....", "..X..", ".O.O.", "..O..", "....."}, 10, {3, 3}, false},
        {"own strings in atari give no liberty", {"O....", "XO...", ".O...", "XO...", "O...."}, 10, {1, 3}, true},
        {"corner between unattributed mystic stones, black", {".M...", "M....", ".....", ".....", "....."}, 10, {1, 1}, true},
        {"corner between unattributed mystic stones, white", {".M...", "M....", ".....", ".....", "....."}, 11, {1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GameModel g = fromDiagram(c.rows, c.moves);
        // The empty string demands more than "not suicide": no other rule may refuse the point
        // either.
        EXPECT_EQ(refusal(g, c.point.column, c.point.row), c.suicide ? msg::kSuicide : "");
    }
}

TEST(Suicide, MysticStoneAttributedToBlackCountsAsBlack) {
    // (3,2) is attributed to black (the black string has the eye at (2,2)); playing the eye joins
    // the string that holds the mystic stone.
    const Rows rows{"XXXO.", "X.MO.", "XXOO.", ".....", "....."};
    // With the eye filled, the joined string still has (1,4) and (2,4) below it.
    GameModel forBlack = fromDiagram(rows, 10);
    ASSERT_EQ(forBlack.displayBoard().at(3, 2), kDisplayMysticBlack);
    EXPECT_EQ(refusal(forBlack, 2, 2), "") << "joins the black string, which keeps liberties";
}

TEST(Ko, ImmediateRecaptureIsRefusedAndAllowedAfterMovesElsewhere) {
    GameModel g(9);
    ClickState flags;
    // Black plays the odd moves. The seventh, (4,1), takes white (3,1), which already has black at
    // (2,1) and (3,2). The new black stone then stands between white (5,1) and (4,2) with (3,1) as
    // its single liberty, so retaking there at move 8 would be a ko.
    const MovePoint moves[] = {{2, 1}, {3, 1}, {3, 2}, {5, 1}, {9, 9}, {4, 2}, {4, 1}};
    for (const MovePoint m : moves) ASSERT_EQ(click(g, flags, m.column, m.row).outcome, ClickOutcome::Accepted);
    ASSERT_EQ(g.displayBoard().at(3, 1), kEmpty) << "black took the white stone";
    EXPECT_EQ(refusal(g, 3, 1), msg::kKo);

    // Four moves bring white back to the turn: 8 is white, 9 and 10 are mystic and 11 is black, so
    // the recapture comes as move 12, an ordinary white stone.
    for (const MovePoint m : {MovePoint{8, 8}, MovePoint{9, 5}, MovePoint{9, 7}, MovePoint{1, 9}})
        ASSERT_EQ(click(g, flags, m.column, m.row).outcome, ClickOutcome::Accepted);
    ASSERT_EQ(g.moveCount(), 11);
    EXPECT_EQ(click(g, flags, 3, 1).outcome, ClickOutcome::Accepted);
    EXPECT_EQ(g.displayBoard().at(4, 1), kEmpty) << "the recapture takes the black stone";
}

// Asks isKo directly, without a click, on an empty record, after one stone and after a pass. None
// of these has a capture to take back, and the scratch list must be empty at the end.
TEST(Ko, EarlyPositionsAndPassesNeverMakeAKo) {
    GameModel g(9);
    EXPECT_FALSE(g.isKo(5, 5));
    g.placeMove(5, 5, false);
    EXPECT_FALSE(g.isKo(4, 5));
    g.onPass();
    EXPECT_FALSE(g.isKo(4, 5));
    EXPECT_TRUE(g.scratchStrings().empty());
}

TEST(MysticProhibitions, TighteningCaptureLooksAtStringsOfBothColours) {
    // Move 9: (1,2) is the only liberty of the corner stone.
    GameModel white = fromDiagram({"OX...", ".....", ".....", ".....", "....."}, 8);
    EXPECT_EQ(refusal(white, 1, 2), msg::kTighteningCapture);
    GameModel black = fromDiagram({"XO...", ".....", ".....", ".....", "....."}, 8);
    // The corner stone is now black, the colour of the side making move 9, and the refusal is the
    // same.
    EXPECT_EQ(refusal(black, 1, 2), msg::kTighteningCapture);
    GameModel ordinary = fromDiagram({"OX...", ".....", ".....", ".....", "....."}, 10);
    EXPECT_EQ(refusal(ordinary, 1, 2), "") << "move 11 is a black stone: an ordinary capture";
    GameModel mystic = fromDiagram({"M....", ".....", ".....", ".....", "....."}, 8);
    EXPECT_FALSE(mystic.isTighteningCapture(1, 2)) << "unattributed mystic strings are skipped";
}

TEST(MysticProhibitions, AttributeChangeCaptureRestoresThePlanesExactly) {
    // Black A keeps its mystic stone (3,1) only through its corner eye; X at (4,1) has no
    // liberty of its own. A trial stone in the eye takes the eye away, the mystic stone turns
    // neutral and X is captured.
    const Rows rows{".XMXO....", "XXOOO....", ".........", ".........", ".........",
                    ".........", ".........", ".........", "........."};
    GameModel g = fromDiagram(rows, 8);
    ASSERT_EQ(g.displayBoard().at(3, 1), kDisplayMysticBlack);
    // The refusal tries the stone out on this same model, so copies taken beforehand are needed to
    // show that each plane comes back unchanged.
    const BoardPlane holo = g.holoBoard(), base = g.baseBoard(), display = g.displayBoard();
    // Rules out the other capture rule first: (1,1) is not the last liberty of a string as the
    // board stands, so the refusal below must come from the change of attribution.
    EXPECT_FALSE(g.isTighteningCapture(1, 1));
    EXPECT_EQ(refusal(g, 1, 1), msg::kAttributeChangeCapture);
    EXPECT_EQ(g.holoBoard(), holo);
    EXPECT_EQ(g.baseBoard(), base);
    EXPECT_EQ(g.displayBoard(), display);
    GameModel rebuilt = fromDiagram(rows, 8);
    EXPECT_EQ(g.baseStrings().size(), rebuilt.baseStrings().size());

    // Armed conditional change: neither capture test refuses; the stone becomes black.
    ClickState flags;
    flags.conditionalChangeMode = true;
    // This is move 9, which would otherwise put down a mystic stone.
    EXPECT_EQ(click(g, flags, 1, 1).outcome, ClickOutcome::Accepted);
    EXPECT_EQ(g.holoBoard().at(1, 1), kBlack);
    EXPECT_FALSE(flags.conditionalChangeMode);
}

TEST(MysticProhibitions, OpponentEyeAndTigerMouth) {
    struct Case { const char* why; Rows rows; int moves; MovePoint point; const char* message; };
    // The digit before each colon is the last digit of the move to be played, one more than the
    // count given. White is the opponent at 9 and black at 0. An eye has no empty neighbour and a
    // tiger mouth exactly one. Unattributed mystic stones can help a white stone close the eye,
    // but four of them alone do not, and one stone of the mover's own colour lifts the ban. At
    // move 11 the same white corner is refused as plain suicide.
    const Case cases[] = {
        {"9: corner between white stones", {".O...", "O....", ".....", ".....", "....."}, 8, {1, 1}, msg::kOpponentEye},
        {"9: white and unattributed mystic", {".O...", "M....", ".....", ".....", "....."}, 8, {1, 1}, msg::kOpponentEye},
        {"9: four unattributed mystic stones", {"..M..", ".M.M.", "..M..", ".....", "....."}, 8, {3, 2}, ""},
        {"9: three white, one empty", {".....", "..O..", ".O.O.", ".....", "....."}, 8, {3, 3}, msg::kOpponentTigerMouth},
        {"9: two empty", {".....", "..O..", ".O...", ".....", "....."}, 8, {3, 3}, ""},
        {"9: a black stone among them", {".....", "..O..", ".O.X.", ".....", "....."}, 8, {3, 3}, ""},
        {"0: corner between black stones", {".X...", "X....", ".....", ".....", "....."}, 9, {1, 1}, msg::kOpponentEye},
        {"0: three black, one empty", {".....", "..X..", ".X.X.", ".....", "....."}, 9, {3, 3}, msg::kOpponentTigerMouth},
        {"0: white among them", {".....", "..X..", ".X.O.", ".....", "....."}, 9, {3, 3}, ""},
        {"1: no mystic turn", {".O...", "O....", ".....", ".....", "....."}, 10, {1, 1}, msg::kSuicide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GameModel g = fromDiagram(c.rows, c.moves);
        EXPECT_EQ(refusal(g, c.point.column, c.point.row), c.message);
        // The armed change never escapes these two.
        if (precedesMysticTurn(c.moves)) {
            // Runs on the model already queried above, so it also relies on the first query
            // leaving the position as it was.
            EXPECT_EQ(refusal(g, c.point.column, c.point.row, true), c.message);
        }
    }
}

TEST(ClickFlow, OffBoardAndOccupiedPoints) {
    GameModel g(9);
    ClickState state;
    // Column 10 lies past the ninth line and column 0 is on the rim. Both are dropped without
    // counting as a move.
    EXPECT_EQ(click(g, state, 10, 5).outcome, ClickOutcome::Ignored);
    EXPECT_EQ(click(g, state, 0, 5).outcome, ClickOutcome::Ignored);
    EXPECT_EQ(g.moveCount(), 0);

    GameModel attributed = fromDiagram({"...", ".MO", "..."}, 10);   // display 6
    const ClickVerdict v = click(attributed, state, 2, 2);
    EXPECT_EQ(v.outcome, ClickOutcome::Refused);
    EXPECT_STREQ(v.message, msg::kOccupied);
}

TEST(ConditionalChange, PermissionCommandAndPlacement) {
    // Move 8 (white) leaves the black corner stone with one liberty.
    GameModel g = fromDiagram({"X....", ".....", ".....", ".....", "....."}, 7);
    ClickState flags;
    EXPECT_EQ(onConditionalChange(g, flags), nullptr) << "moveCount ends in 7: nothing";
    // White at (2,1) leaves the corner stone (1,2) as its last liberty, which grants the
    // permission checked next.
    ASSERT_EQ(click(g, flags, 2, 1).outcome, ClickOutcome::Accepted);
    EXPECT_EQ(g.changePermitted(), 1);
    EXPECT_STREQ(onConditionalChange(g, flags), msg::kChangeArmed);
    EXPECT_TRUE(flags.conditionalChangeMode);

    EXPECT_EQ(click(g, flags, 2, 1).outcome, ClickOutcome::Refused) << "occupied";
    EXPECT_TRUE(flags.conditionalChangeMode) << "a refused click keeps the mode";
    // Move 9 on the corner stone's last liberty would be refused as a tightening capture for a
    // mystic stone. With the change armed it is placed as a black stone.
    ASSERT_EQ(click(g, flags, 1, 2).outcome, ClickOutcome::Accepted);
    EXPECT_EQ(g.holoBoard().at(1, 2), kBlack);
    EXPECT_EQ(g.lastMoveLabel(), "黑");
    EXPECT_FALSE(flags.conditionalChangeMode);
}

TEST(ConditionalChange, AtariAwayFromTheLastStoneGivesNoPermission) {
    GameModel g = fromDiagram({"XO...", ".....", ".....", ".....", "....."}, 7);
    // Black (1,1) is already in atari from (2,1). Setting the permission by hand shows that move 8
    // resets it to 0; otherwise the 0 could simply be left from the start.
    test::editPosition(g, [](GamePosition& p) { p.changePermitted = 1; });
    ClickState flags;
    ASSERT_EQ(click(g, flags, 5, 5).outcome, ClickOutcome::Accepted);   // move 8 elsewhere
    EXPECT_EQ(g.changePermitted(), 0);
    EXPECT_STREQ(onConditionalChange(g, flags), msg::kChangeNotPermitted);
    EXPECT_FALSE(flags.conditionalChangeMode);

    // Move 9 leaving a white string in atari permits white's change at move 10.
    GameModel w = fromDiagram({"O....", ".....", ".....", ".....", "....O"}, 8);
    ASSERT_EQ(click(w, flags, 2, 1).outcome, ClickOutcome::Accepted);
    EXPECT_EQ(w.changePermitted(), 1);
    // Moves 10 and 11 leave the permission as it was.
    ASSERT_EQ(click(w, flags, 4, 4).outcome, ClickOutcome::Accepted);
    ASSERT_EQ(click(w, flags, 3, 3).outcome, ClickOutcome::Accepted);
    EXPECT_EQ(w.changePermitted(), 1);
}

TEST(Passes, SinglePassAndPassesToTheEighthMove) {
    GameModel g(19);
    for (const MovePoint p : {MovePoint{4, 4}, MovePoint{16, 16}, MovePoint{4, 16}}) g.placeMove(p.column, p.row, false);
    // Cleared so that the check at the end proves the pass itself marks the record as modified.
    g.setRecordModified(false);
    g.onPass();
    EXPECT_EQ(g.moveCount(), 4);
    // A single pass is recorded off the board at column size + 2, row size + 1: (21,20) on 19
    // lines.
    EXPECT_EQ(g.moveList()[3], (MovePoint{21, 20}));
    EXPECT_EQ(g.displayBoard().at(21, 20), kWhite);
    EXPECT_EQ(g.lastMoveLabel(), "白");
    EXPECT_EQ(g.lastMoveCode(), ";j");
    EXPECT_TRUE(g.recordModified());

    GameModel nine = fromDiagram(Rows(9, "........."), 3);
    // From 3 moves this adds five passes, numbers 4 to 8. The last lies at row size + 2, one below
    // the single pass point, and is white's.
    nine.onPassToEight();
    EXPECT_EQ(nine.moveCount(), 8);
    EXPECT_EQ(nine.moveList().size(), 8u);
    EXPECT_EQ(nine.moveList()[7], (MovePoint{11, 11}));
    EXPECT_EQ(nine.displayBoard().at(11, 11), kWhite);
    EXPECT_EQ(nine.lastMoveCode(), "6f");
    EXPECT_EQ(nine.lastMoveLabel(), "白");

    // Counts ending in 8 or 9 stay put; the loop after this one shows 0 and 10 each gaining eight
    // moves, to 8 and 18.
    for (const int start : {8, 9, 18, 19}) {
        GameModel s = fromDiagram(Rows(9, "........."), start);
        s.onPassToEight();
        EXPECT_EQ(s.moveCount(), start);
    }
    for (const int start : {0, 10}) {
        GameModel s = fromDiagram(Rows(9, "........."), start);
        s.onPassToEight();
        EXPECT_EQ(s.moveCount(), start + 8);
    }

    GameModel mystic = fromDiagram(Rows(9, "........."), 8);
    mystic.onPass();
    EXPECT_EQ(mystic.displayBoard().at(11, 10), kMysticBase);
    EXPECT_EQ(mystic.lastMoveLabel(), "玄");

    GameModel back = fromDiagram(Rows(9, "........."), 5);
    test::editPosition(back, [](GamePosition& p) { p.moveCount = 3; });   // two moves taken back
    back.onPass();
    // The pass discards the two entries beyond move 3 before adding its own: 3 + 1 = 4.
    EXPECT_EQ(back.moveList().size(), 4u);
}

TEST(Removal, RightClickRemovesTheHolographicStringOnlyAfterTheCommand) {
    const Rows rows{".........", ".XX......", ".........", "......M..", "......M..",
                    ".........", ".........", ".........", "........."};
    GameModel g = fromDiagram(rows, 20);
    g.setRecordModified(false);
    g.rightClickRemoval(2, 2, false);
    EXPECT_EQ(g.displayBoard().at(2, 2), kBlack) << "not before the command";

    // Clicking one stone takes its whole string off all three planes.
    g.rightClickRemoval(3, 2, true);
    for (const MovePoint p : {MovePoint{2, 2}, MovePoint{3, 2}}) {
        EXPECT_EQ(g.displayBoard().at(p), kEmpty);
        EXPECT_EQ(g.holoBoard().at(p), kEmpty);
        EXPECT_EQ(g.baseBoard().at(p), kEmpty);
    }
    g.rightClickRemoval(7, 5, true);
    EXPECT_EQ(g.holoBoard().at(7, 4), kEmpty) << "the whole mystic string";
    g.rightClickRemoval(5, 5, true);    // empty point
    g.rightClickRemoval(10, 5, true);   // past the 9th line
    // A removal is not a move: the count, the record and its modified flag stay as they were,
    // while both string lists lose their entries.
    EXPECT_EQ(g.moveCount(), 20);
    EXPECT_EQ(g.moveList().size(), 20u);
    EXPECT_FALSE(g.recordModified());
    EXPECT_TRUE(g.holoStrings().empty());
    EXPECT_TRUE(g.baseStrings().empty());
}
