// What a screen reader finds through Qt's interfaces (which the AT-SPI bridge serves): the point
// under the keyboard cursor has the focus, every point is a child named by what stands there,
// the opponent's move and the count are the notification the board shows last, and the
// toolbar's buttons are named without their keys.
#include <QAccessible>
#include <QToolBar>

#include <optional>

#include "mcts/builtin_opponent.h"
#include "play/game_in_play.h"
#include "tests/app/app_fixture.h"
#include "tests/engine/fake_engine.h"
#include "view/point_description.h"

namespace quelda::test {
namespace {

using namespace cmd;

class AccessibilityTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        view().setFocus();
    }
    QAccessibleInterface* board() { return QAccessible::queryAccessibleInterface(&view()); }
    QString focusedName() {
        QAccessibleInterface* point = board()->focusChild();
        return point ? point->text(QAccessible::Name) : QStringLiteral("no focus");
    }
    // The board's last child once something was announced: the notification a reader was given.
    QAccessibleInterface* announcement() { return board()->child(board()->childCount() - 1); }
    QString pointName(int column, int row) { return pointDescription(doc(), {column, row}); }
};

// Each step hands the focus to the point reached: the bridge tells a reader so, and the reader
// asks the point for its name. (tools/a11y/check-screen-reader.sh hears the events themselves
// through AT-SPI.)
TEST_F(AccessibilityTest, TheAccessibleFocusFollowsTheKeyboardCursor) {
    click(5, 5);
    EXPECT_EQ(focusedName(), QStringLiteral("no focus")) << "no cursor yet";
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        MovePoint focused;
        const char* name;
    };
    const Step steps[] = {
        {Qt::Key_Right, Qt::ShiftModifier, {5, 5}, "第5列第5行：黑子，第1手"},   // shows it on the centre
        {Qt::Key_Down, Qt::ShiftModifier, {5, 6}, "第5列第6行：空点"},
        {Qt::Key_Left, Qt::ShiftModifier, {4, 6}, "第4列第6行：空点"},
        {Qt::Key_Space, Qt::NoModifier, {4, 6}, "第4列第6行：白子，第2手"},     // the stone placed there
        {Qt::Key_Up, Qt::ShiftModifier, {4, 5}, "第4列第5行：空点"},
    };
    std::optional<int> before;   // the index of the point focused before
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        key(step.key, step.modifiers);
        QAccessibleInterface* point = board()->focusChild();
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->text(QAccessible::Name), QString::fromUtf8(step.name));
        EXPECT_TRUE(point->state().focused);
        EXPECT_TRUE(point->state().focusable);
        EXPECT_EQ(point->parent(), board());
        const int index = (step.focused.row - 1) * 9 + step.focused.column - 1;
        EXPECT_EQ(board()->indexOfChild(point), index);
        EXPECT_EQ(board()->child(index), point);
        if (before && *before != index) {
            EXPECT_FALSE(board()->child(*before)->state().focused);
        }
        // The board's own description follows the cursor too.
        EXPECT_TRUE(board()->text(QAccessible::Description).startsWith(QString::fromUtf8(step.name)));
        before = index;
    }

    // Off the board the keyboard leaves no point focused; back on it, the cursor's point has it.
    frame().toolBar()->setFocus();
    EXPECT_EQ(focusedName(), QStringLiteral("no focus"));
    view().setFocus();
    EXPECT_EQ(focusedName(), pointName(4, 5));
    // The mouse takes over from the cursor.
    QTest::mouseMove(&view(), QPoint(2 * 60, 2 * 60));
    EXPECT_EQ(focusedName(), QStringLiteral("no focus"));
}

TEST_F(AccessibilityTest, EveryPointIsAChildNamedByWhatStandsThereAndFoundUnderItsCell) {
    click(3, 4);
    QAccessibleInterface* boardInterface = board();
    ASSERT_EQ(boardInterface->childCount(), 81);
    for (const MovePoint point : {MovePoint{1, 1}, MovePoint{3, 4}, MovePoint{9, 9}}) {
        QAccessibleInterface* child = boardInterface->child((point.row - 1) * 9 + point.column - 1);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->text(QAccessible::Name), pointName(point.column, point.row));
        EXPECT_EQ(child->parent(), boardInterface);
        const QPoint intersection = view().mapToGlobal(QPoint(point.column * 60, point.row * 60));
        EXPECT_TRUE(child->rect().contains(intersection));
        EXPECT_EQ(child->rect().size(), QSize(60, 60));
        EXPECT_EQ(boardInterface->childAt(intersection.x(), intersection.y()), child);
    }
    answers = {SaveAnswer::No};
    frame().runCommand(kBoard13);
    EXPECT_EQ(boardInterface->childCount(), 169);
    EXPECT_EQ(boardInterface->text(QAccessible::Name), QString::fromUtf8("13路棋盘"));
    EXPECT_EQ(boardInterface->child(168)->text(QAccessible::Name), QString::fromUtf8("第13列第13行：空点"));
}

TEST_F(AccessibilityTest, TheOpponentsMoveAndTheCountAreAnnounced) {
    EXPECT_EQ(board()->childCount(), 81) << "nothing announced yet";
    app.builtinOpponent().setPlayoutLimit(50);
    frame().runCommand(kOpponentBuiltin);
    frame().runCommand(kSwitchPlayMode);
    ASSERT_TRUE(runEventsUntil([&] { return app.game().idle(); }));
    click(5, 5);
    ASSERT_TRUE(runEventsUntil([&] { return app.game().idle(); }));
    ASSERT_EQ(doc().moveList().size(), 2u);
    const MovePoint reply = doc().moveList()[1];
    ASSERT_EQ(board()->childCount(), 82);
    EXPECT_EQ(announcement()->role(), QAccessible::Notification);
    EXPECT_EQ(announcement()->text(QAccessible::Name), QString::fromUtf8("对手：") + pointName(reply.column, reply.row));
    EXPECT_TRUE(announcement()->text(QAccessible::Name).endsWith(QString::fromUtf8("白子，第2手")));

    frame().runCommand(kCount);
    EXPECT_EQ(announcement()->text(QAccessible::Name), frame().messagePane()->text());
    EXPECT_TRUE(frame().messagePane()->text().startsWith(QString::fromUtf8("黑 ")));

    // The human's own moves are not announced: the point under the cursor says them.
    frame().runCommand(kSwitchPlayMode);
    ASSERT_TRUE(runEventsUntil([&] { return app.game().idle(); }));
    click(7, 7);
    EXPECT_TRUE(announcement()->text(QAccessible::Name).startsWith(QString::fromUtf8("黑 ")));
}

TEST_F(AccessibilityTest, ToolbarButtonsAreNamedWithoutTheirKeys) {
    QStringList names;
    for (QToolBar* bar : {frame().toolBar(), frame().playToolBar()})
        for (QAction* action : bar->actions())
            if (!action->isSeparator())
                names << QAccessible::queryAccessibleInterface(bar->widgetForAction(action))->text(QAccessible::Name);
    EXPECT_EQ(names.first(), QString::fromUtf8("新建(N)"));
    EXPECT_TRUE(names.filter(QStringLiteral("\t")).isEmpty()) << names.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(names.filter(QStringLiteral("&")).isEmpty()) << names.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(names.contains(QString::fromUtf8("虚着Pass(P)")));
}

} // namespace
} // namespace quelda::test
