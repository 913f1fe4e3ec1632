// Keys and the navigation commands' states, with the keyboard focus on the board.
#include "tests/app/app_fixture.h"

namespace quelda::test {
namespace {

using namespace cmd;

class KeysTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        view().setFocus();
    }
    void openRecordOf(int moves) {
        filesToOpen.push_back(writeRecord("keys.dvk", distinctMoves(moves)));
        key(Qt::Key_O, Qt::ControlModifier);
        ASSERT_EQ(doc().moveList().size(), std::size_t(moves));
    }
    void expectNavigation(bool back, bool forward) {
        for (int id : {kBackOne, kBackTen, kToStart}) EXPECT_EQ(enabled(id), back) << id;
        for (int id : {kForwardOne, kForwardTen, kToEnd}) EXPECT_EQ(enabled(id), forward) << id;
    }
};

// In the window the board cursor's keys reach the board, not the record's arrow keys.
TEST_F(KeysTest, ShiftArrowsMoveTheBoardCursorAndSpacePlacesAStoneInTheWindow) {
    openRecordOf(3);
    key(Qt::Key_End);
    key(Qt::Key_Right, Qt::ShiftModifier);   // shows the cursor on the centre
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(doc().moveCount(), 3);
    EXPECT_EQ(view().keyboardCursor(), (MovePoint{4, 4}));
    key(Qt::Key_Space);
    EXPECT_EQ(doc().moveCount(), 4);
    EXPECT_EQ(doc().moveList().back(), (MovePoint{4, 4}));
}

TEST_F(KeysTest, NavigationKeysMoveThroughTheRecord) {
    openRecordOf(25);
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int moveCountAfter;
    };
    const std::vector<Step> steps = {
        {Qt::Key_End, Qt::NoModifier, 25},      {Qt::Key_PageUp, Qt::NoModifier, 15},
        {Qt::Key_B, Qt::ControlModifier, 14},   {Qt::Key_Left, Qt::NoModifier, 13},
        {Qt::Key_Home, Qt::NoModifier, 0},      {Qt::Key_PageDown, Qt::NoModifier, 10},
        {Qt::Key_Right, Qt::NoModifier, 11},    {Qt::Key_F, Qt::ControlModifier, 12},
        {Qt::Key_PageDown, Qt::NoModifier, 22}, {Qt::Key_PageDown, Qt::NoModifier, 25},
    };
    for (const Step& step : steps) {
        key(step.key, step.modifiers);
        EXPECT_EQ(doc().moveCount(), step.moveCountAfter) << QKeySequence(step.key).toString().toStdString();
    }
    EXPECT_FALSE(doc().recordModified());   // stepping through a record changes nothing in it
}

TEST_F(KeysTest, NavigationIsEnabledByThePositionAndDisabledCommandsDoNothing) {
    expectNavigation(false, false);   // empty record
    openRecordOf(3);
    expectNavigation(false, true);    // at the empty board of an opened record

    // At the start every back command is off, from the menu, the toolbar and the keys.
    frame().action(kBackOne)->trigger();
    key(Qt::Key_Left);
    key(Qt::Key_B, Qt::ControlModifier);
    key(Qt::Key_PageUp);
    EXPECT_EQ(doc().moveCount(), 0);

    key(Qt::Key_Right);
    expectNavigation(true, true);
    key(Qt::Key_End);
    expectNavigation(true, false);
    key(Qt::Key_Right);
    frame().action(kForwardTen)->trigger();
    EXPECT_EQ(doc().moveCount(), 3);
}

TEST_F(KeysTest, CtrlBStepsBackAndCtrlHPassesUpToTheMoveEndingIn8) {
    click(5, 5);
    click(3, 3);
    click(7, 7);
    key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(doc().moveCount(), 2);
    EXPECT_EQ(doc().moveList().size(), 3u);   // the record keeps the move taken back

    key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(doc().moveCount(), 8);
    const MoveList expected = {{5, 5}, {3, 3}, {11, 11}, {11, 11}, {11, 11},
                               {11, 11}, {11, 11}, {11, 11}};
    EXPECT_EQ(doc().moveList(), expected);
    key(Qt::Key_H, Qt::ControlModifier);   // already at a move ending in 8
    EXPECT_EQ(doc().moveCount(), 8);
}

TEST_F(KeysTest, CtrlSSavesOnlyWhileTheGameIsModified) {
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(saveRequests.empty());
    click(5, 5);
    filesToSave.push_back(path("keyed.dvk"));
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saveRequests.size(), 1u);
    EXPECT_FALSE(doc().recordModified());
}

} // namespace
} // namespace quelda::test
