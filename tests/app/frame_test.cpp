// The window as it starts: title, size, menus, toolbar, status bar and which commands are on.
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

#include "app/lock_indicators.h"
#include "tests/app/app_fixture.h"

namespace quelda::test {
namespace {

using namespace cmd;

// Drives the window through its menus, toolbars and keys and compares what it shows with literal
// texts, states and geometry. The two helpers turn a menu and a list of UTF-8 literals into string
// lists, so a single comparison covers wording, order and separators, and an item added, dropped
// or moved fails it. The window tests take their window, game and queued dialog answers from the
// shared fixture, while the lock indicators are tested on a bare status bar of their own.
QStringList textsOf(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("----") : action->text());
    return texts;
}

QStringList utf8List(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items) list << QString::fromUtf8(item);
    return list;
}

TEST_F(AppTest, StartsWithTheFixedTitleSizeAndIdlePrompt) {
    EXPECT_EQ(frame().windowTitle(), kTitle);
    // The board and its status line fill the view: no strip to the right or below.
    EXPECT_EQ(view().size(), view().sizeHint());
    EXPECT_EQ(view().width(), 600);
    EXPECT_EQ(frame().messagePane()->text(), QString::fromUtf8("就绪"));
    EXPECT_FALSE(frame().toolBar()->isMovable());
    EXPECT_FALSE(frame().toolBar()->isFloatable());
    EXPECT_EQ(frame().createPopupMenu(), nullptr);   // no way to tear the toolbar off
}

TEST_F(AppTest, MenuBarAndFileMenuCarryTheirExactTexts) {
    QStringList titles;
    for (QAction* action : frame().menuBar()->actions()) titles << action->text();
    EXPECT_EQ(titles, utf8List({"文件(&F)", "编辑(&E)", "功能(&G)", "打谱(&D)", "设置(&S)",
                                "查看(&V)", "帮助(&H)"}));

    // The key hint after the tab is part of the item's text. The final empty string stands for an
    // item without a text, which differs from a separator because textsOf writes that as dashes.
    EXPECT_EQ(textsOf(menu("文件(&F)")),
              utf8List({"新建(&N)\tCtrl+N", "打开(&O)...\tCtrl+O", "导入SGF文件(&W)...",
                        "保存(&S)\tCtrl+S", "另存为(&A)...", "另存为SGF文件(&F)...", "----",
                        "打印(&P)...\tCtrl+P", "打印预览(&V)", "打印设置(&R)...", "----",
                        "最近文件", "----", "退出(&X)", ""}));
    // A menu shows an action's key after its text; the texts above are to be shown as they are.
    for (QAction* title : frame().menuBar()->actions()) {
        // Each title needs a menu of its own here, as the pointer is used without a check.
        for (QAction* item : title->menu()->actions())
            EXPECT_TRUE(item->shortcut().isEmpty()) << item->text().toStdString();
    }
    EXPECT_EQ(textsOf(menu("打谱(&D)")),
              utf8List({"后退一手(&B)\tCtrl+B", "前进一手(&F)\tCtrl+F", "后退十手", "前进十手",
                        "后退到开局(&S)", "前进到终局(&E)"}));
}

TEST_F(AppTest, TheTextlessLastFileItemExportsSgf) {
    // With no text to search for, the item can only be found by its place at the end of the menu.
    // An item added after it would stop the test at the next line.
    QAction* last = menu("文件(&F)")->actions().constLast();
    ASSERT_TRUE(last->text().isEmpty());
    // The path is queued before the trigger, since the export runs inside it and its results are
    // checked straight afterwards.
    filesToSave.push_back(path("last-item.sgf"));
    last->trigger();
    ASSERT_EQ(saveRequests.size(), 1u);
    EXPECT_EQ(saveRequests[0].filters, QStringList{QStringLiteral("Quelda File (*.sgf)")});
    EXPECT_TRUE(QFile::exists(path("last-item.sgf")));
}

TEST_F(AppTest, EditItemsAndRecentFilesAreAlwaysDisabledAndTheirKeysDoNothing) {
    // A move is played first so that an undo or cut that did act would have something to change.
    click(5, 5);
    for (QAction* action : menu("编辑(&E)")->actions()) {
        if (action->isSeparator()) continue;
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    }
    EXPECT_FALSE(enabled(kFileRecent));
    // The keys have actions apart from the menu items, so these are checked separately from the
    // loop above.
    for (int id : {kEditUndo, kEditCut, kEditCopy, kEditPaste, kNextPane, kPrevPane})
        EXPECT_FALSE(frame().keyAction(id)->isEnabled()) << id;

    const MoveList before = doc().moveList();
    for (const auto& [k, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_Z, Qt::ControlModifier},  {Qt::Key_X, Qt::ControlModifier},
             {Qt::Key_C, Qt::ControlModifier},  {Qt::Key_V, Qt::ControlModifier},
             {Qt::Key_Backspace, Qt::AltModifier}, {Qt::Key_Delete, Qt::ShiftModifier},
             {Qt::Key_Insert, Qt::ShiftModifier}, {Qt::Key_Insert, Qt::ControlModifier}})
        key(k, modifiers);
    EXPECT_EQ(doc().moveList(), before);
    // The list alone would not show a move taken back, because the record keeps such a move and
    // only the count drops, here from 1 to 0.
    EXPECT_EQ(doc().moveCount(), 1);
}

TEST_F(AppTest, EveryCommandWithAHandlerIsEnabled) {
    // Save and navigation follow the game; the rest of these menus is always available.
    for (const char* title : {"功能(&G)", "设置(&S)", "查看(&V)", "帮助(&H)"}) {
        // The states are refreshed first, so the loop reads what the commands are now and not what
        // an earlier update left.
        frame().updateCommandStates();
        for (QAction* action : menu(title)->actions())
            EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    }
    for (int id : {kFileNew, kFileOpen, kFileSaveAs, kImportSgf, kExportSgf, kFilePrint,
                   kFilePrintPreview, kFilePrintSetup, kAppExit, kRightClickRemoval})
        EXPECT_TRUE(enabled(id)) << id;
}

TEST_F(AppTest, ToolbarHasItsButtonsInOrderWithTheirTooltipsAndPrompts) {
    QStringList tips;
    for (QToolBar* bar : {frame().toolBar(), frame().playToolBar()}) {
        // The list is empty only before the first bar, so the mark goes in once, between the two
        // bars. A button that moved from one bar to the other would therefore fail the comparison
        // even with the overall order unchanged.
        if (!tips.isEmpty()) tips << QStringLiteral("||");   // where the play buttons' bar starts
        for (QAction* action : bar->actions())
            tips << (action->isSeparator() ? QStringLiteral("|") : action->toolTip());
    }
    EXPECT_EQ(tips, utf8List({"新建", "打开", "保存", "|", "到开局", "后退10手", "后退1手",
                              "前进1手", "前进10手", "到终局", "|", "不显示手数",
                              "显示最后1手手数", "显示最后10手手数", "显示全部手数", "||", "虚着Pass",
                              "虚着到尾数第8手", "|", "切换显示全息棋局玄子图案",
                              "玄子条件变黑白", "定义鼠标右键点击手动删除棋串", "|",
                              "切换人人和人机对弈模式", "切换显示全息和底层棋局", "|", "数子"}));
    EXPECT_EQ(frame().action(kToStart)->statusTip(), QString::fromUtf8("到棋谱还没有落子的开始"));
    EXPECT_EQ(frame().action(kFileNew)->statusTip(), QString::fromUtf8("建立新文档"));
    // Commands without a text show no prompt.
    EXPECT_TRUE(frame().action(kBoard19)->statusTip().isEmpty());
    EXPECT_TRUE(frame().action(kHelpDocument)->statusTip().isEmpty());
}

// Narrow windows put the play buttons on a row of their own instead of behind an overflow
// arrow; wide ones keep one row.
TEST_F(AppTest, PlayButtonsStayOnScreenAtEveryWidth) {
    struct Width {
        int width;
        int rows;   // 0: either, as the style's button sizes make it
    };
    // Only the widest and the narrowest width fix the number of rows. At 640 and 500 the row check
    // is skipped, but the buttons must still be on screen.
    for (const Width w : {Width{1200, 1}, Width{640, 0}, Width{500, 0}, Width{380, 2}}) {
        SCOPED_TRACE(w.width);
        frame().resize(w.width, 800);
        // The layout after a resize is done through events, so the geometry below is read only
        // once they have run.
        QCoreApplication::processEvents();
        QToolBar* play = frame().playToolBar();
        // Two rows are recognised by position: the play bar's top edge lies lower than the other
        // bar's.
        const bool twoRows = play->geometry().top() > frame().toolBar()->geometry().top();
        if (w.rows != 0) {
            EXPECT_EQ(twoRows, w.rows == 2);
        }
        for (QAction* action : play->actions()) {
            if (action->isSeparator()) continue;
            QWidget* button = play->widgetForAction(action);
            ASSERT_NE(button, nullptr);
            // A button that has gone behind the overflow arrow is hidden, so this catches it even
            // if its old geometry still fits.
            EXPECT_TRUE(button->isVisible()) << action->toolTip().toStdString();
            // The button's right edge is converted to window coordinates, because its own position
            // is relative to the bar. In a window 380 wide it may reach x = 380 but not 381.
            EXPECT_LE(button->mapTo(&frame(), QPoint(button->width(), 0)).x(), frame().width())
                << action->toolTip().toStdString();
        }
    }
}

TEST_F(AppTest, ToolbarAndStatusBarItemsShowAndHideWithACheckMark) {
    // One command governs both bars, so it is listed twice, once for each widget. Every round
    // hides and shows again, which leaves the item checked as the next round expects.
    for (auto [id, widget] : std::vector<std::pair<int, QWidget*>>{
             {kViewToolbar, frame().toolBar()}, {kViewToolbar, frame().playToolBar()},
             {kViewStatusBar, frame().statusBar()}}) {
        EXPECT_TRUE(frame().action(id)->isChecked());
        frame().action(id)->trigger();
        // isHidden tells whether the widget itself was hidden, whatever the state of its parents.
        EXPECT_TRUE(widget->isHidden());
        EXPECT_FALSE(frame().action(id)->isChecked());
        frame().action(id)->trigger();
        EXPECT_FALSE(widget->isHidden());
        EXPECT_TRUE(frame().action(id)->isChecked());
    }
}

TEST(LockIndicators, ShowTheNameWhileLockedBlankWhileOffAndGreyWhenUnknown) {
    QStatusBar bar;
    LockIndicators indicators(bar);
    // The states are given in the order caps, num, scroll. Off and unknown must look different:
    // off empties the pane, while unknown keeps the name and disables the pane.
    indicators.show({LockState::On, LockState::Off, LockState::Unknown});
    EXPECT_EQ(indicators.capsPane()->text(), QString::fromUtf8("大写"));
    EXPECT_TRUE(indicators.capsPane()->isEnabled());
    EXPECT_TRUE(indicators.numPane()->text().isEmpty());
    EXPECT_EQ(indicators.scrollPane()->text(), QString::fromUtf8("滚动"));
    EXPECT_FALSE(indicators.scrollPane()->isEnabled());
}

} // namespace
} // namespace quelda::test
