// Play from the keyboard: the board cursor, placing a stone with it, and what the board tells a
// screen reader.

#include <QAccessible>
#include <QKeyEvent>

#include "rules/messages.h"
#include "tests/support/diagram.h"
#include "tests/view/view_fixture.h"
#include "view/point_description.h"

namespace quelda::test {
namespace {

class KeyboardTest : public ViewTest {
protected:
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, k, modifiers);
        QApplication::sendEvent(&view, &press);
    }
    // Shift with the arrow keys: columns right (left when negative), rows down (up).
    void moveCursor(int columns, int rows) {
        for (int i = 0; i < std::abs(columns); ++i) key(columns > 0 ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier);
        for (int i = 0; i < std::abs(rows); ++i) key(rows > 0 ? Qt::Key_Down : Qt::Key_Up, Qt::ShiftModifier);
    }
};

// Points reached from the top-left corner; moves beyond the edge stop at it.
struct CursorWalk {
    int boardSize;
    MovePoint target;
    Qt::Key place;
};

const CursorWalk kWalks[] = {
    {9, {3, 8}, Qt::Key_Return},
    {13, {13, 1}, Qt::Key_Enter},
    {19, {4, 19}, Qt::Key_Space},
    {19, {1, 1}, Qt::Key_Space},
};

TEST_F(KeyboardTest, AStonePlacedFromTheKeyboardIsTheMoveAClickThereMakes) {
    key(Qt::Key_Right, Qt::ShiftModifier);   // only shows the cursor, on the centre
    key(Qt::Key_Space);
    ASSERT_EQ(doc.moveCount(), 1);
    EXPECT_EQ(doc.moveList()[0], (MovePoint{5, 5}));

    for (const CursorWalk& walk : kWalks) {
        SCOPED_TRACE(testing::Message() << walk.boardSize << " lines to " << walk.target.column
                                        << "," << walk.target.row);
        view.onBoardSize(walk.boardSize);
        moveCursor(-30, -30);
        ASSERT_EQ(view.keyboardCursor(), (MovePoint{1, 1}));
        moveCursor(walk.target.column - 1, walk.target.row - 1);
        moveCursor(walk.target.column == walk.boardSize ? 5 : 0, walk.target.row == walk.boardSize ? 5 : 0);
        EXPECT_EQ(view.keyboardCursor(), walk.target);
        key(walk.place);

        GameInPlay clicked(walk.boardSize);
        const CellGeometry g = geometryFor(walk.boardSize);
        clicked.pixelClick(g.pitch * walk.target.column, g.pitch * walk.target.row);
        EXPECT_EQ(doc.moveList(), clicked.document().moveList());
        EXPECT_EQ(doc.displayBoard(), clicked.document().displayBoard());
        EXPECT_EQ(doc.lastMoveCode(), clicked.document().lastMoveCode());
    }
    // A refused point says why, as a click does.
    key(Qt::Key_Space);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].second, msg::kOccupied);
    EXPECT_EQ(doc.moveCount(), 1);
}

TEST_F(KeyboardTest, TheCursorIsDrawnAndTheArrowsAloneStillStepThroughTheRecord) {
    playAll({{5, 5}, {3, 3}});
    key(Qt::Key_Left);   // unmodified, the view leaves it to the window (here: nothing)
    EXPECT_EQ(view.keyboardCursor(), std::nullopt);
    const QImage before = picture();
    key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(view.keyboardCursor(), (MovePoint{5, 5}));
    view.repaint();
    const CellRect cell = cellRect(9, 5, 5);
    const QColor cursorBlue(0, 110, 230);
    EXPECT_GT(countColour(lastShown(), QRect(cell.left, cell.top, 60, 60), cursorBlue), 100);
    EXPECT_EQ(countColour(before, QRect(cell.left, cell.top, 60, 60), cursorBlue), 0);

    // The mouse moving to another point takes over.
    const QPointF at = centreOf(9, 2, 2);
    QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    EXPECT_EQ(view.keyboardCursor(), std::nullopt);
    EXPECT_EQ(view.hintPoint(), (MovePoint{2, 2}));
}

// The owner of a mystic stone shows in what the board says about its point.
TEST(PointDescription, NamesThePointItsStoneTheOwnerAndTheMove) {
    // Mystic stones next to a black and a white string that have an eye belong to them; the lone
    // one belongs to nobody.
    const GameModel game = fromDiagram({
        ".X.....O.",
        "XXM...MOO",
        ".........",
        ".........",
        "....M....",
        ".........",
        ".........",
        ".........",
        ".........",
    });
    ASSERT_EQ(toDiagram(game)[1], "XXB...WOO");
    struct Case {
        MovePoint point;
        const char* text;
    };
    const Case cases[] = {
        {{1, 1}, "第1列第1行：空点"},
        {{2, 1}, "第2列第1行：黑子"},
        {{8, 1}, "第8列第1行：白子"},
        {{3, 2}, "第3列第2行：玄子（归黑方）"},
        {{7, 2}, "第7列第2行：玄子（归白方）"},
        {{5, 5}, "第5列第5行：玄子（无主）"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pointDescription(game, c.point).toStdString(), c.text);
}

TEST_F(KeyboardTest, TheBoardTellsAScreenReaderThePointUnderTheCursorAndTheMove) {
    // What a screen reader reads: the texts of the board's accessible interface.
    const auto said = [this](QAccessible::Text text) {
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(&view);
        return board ? board->text(text).toStdString() : std::string("no interface");
    };
    playAll({{5, 5}, {6, 6}});
    EXPECT_EQ(said(QAccessible::Name), "9路棋盘");
    EXPECT_EQ(said(QAccessible::Description), "第6列第6行：白子，第2手。下一手：黑（第3手）");
    key(Qt::Key_Down, Qt::ShiftModifier);   // the cursor shows on the centre, where move 1 stands
    EXPECT_EQ(said(QAccessible::Description), "第5列第5行：黑子，第1手。下一手：黑（第3手）");
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(said(QAccessible::Description), "第5列第6行：空点。下一手：黑（第3手）");
    view.onBoardSize(13);
    EXPECT_EQ(said(QAccessible::Name), "13路棋盘");
}

} // namespace
} // namespace quelda::test
