// The status bar's pane that names what the next click places, and the mouse wheel.
#include <QLabel>
#include <QStatusBar>
#include <QWheelEvent>

#include "tests/app/app_fixture.h"

namespace quelda::test {
namespace {

using namespace cmd;

// Adds a right click on a board point and a turn of the mouse wheel to the fixture's left click.
class PaneTest : public AppTest {
protected:
    QString pane() { return frame().nextStonePane()->text(); }
    void rightClick(int column, int row) {
        // Points lie 60 pixels apart, counted from 1, so point (7, 7) is pressed at pixel (420,
        // 420).
        QTest::mouseClick(&view(), Qt::RightButton, Qt::NoModifier, QPoint(column * 60, row * 60));
    }
    // `angle` is in Qt's eighths of a degree: 120 is one notch of a common wheel, positive away
    // from the user. sendEvent delivers at once, so the document can be checked on return.
    void wheel(int angle) {
        const QPointF at(300, 300);
        QWheelEvent event(at, view().mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view(), &event);
    }
};

TEST_F(PaneTest, PaneNamesTheNextStoneThroughTheCycleAndTheArmedCommands) {
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* pane;
    };
    const auto clickAt = [this](int column, int row) {
        // Captured by copy, since column and row are gone when the step runs.
        return [=, this] { click(column, row); };
    };
    const auto command = [this](int id) { return [=, this] { frame().runCommand(id); }; };
    // The steps play one game in order, each starting from what the ones before left. Colours
    // repeat every ten moves: odd black and even white up to 8, then 玄 for 9 and 10, so 11 is
    // black again and 19, the ninth of the second ten, is 玄.
    const std::vector<Step> steps = {
        {"new game", [] {}, "下一手：黑（第1手）"},
        {"move 1", clickAt(1, 1), "下一手：白（第2手）"},
        {"move 2", clickAt(5, 5), "下一手：黑（第3手）"},
        {"moves 3 to 7",
         [this] {
             for (auto [c, r] : {std::pair{7, 7}, {5, 6}, {7, 8}, {5, 7}, {7, 9}}) click(c, r);
         },
         "下一手：白（第8手）"},
        // White's move 8 leaves black's corner stone with one liberty: black may change move 9.
        {"move 8", clickAt(2, 1), "下一手：玄（第9手）"},
        {"change armed", command(kConditionalChange), "下一手：黑（第9手）  玄子条件变黑白"},
        {"refused click keeps it", clickAt(5, 5), "下一手：黑（第9手）  玄子条件变黑白"},
        {"change used", clickAt(1, 2), "下一手：玄（第10手）"},
        {"move 10", clickAt(9, 9), "下一手：黑（第11手）"},
        {"back one", command(kBackOne), "下一手：玄（第10手）"},
        {"to start", command(kToStart), "下一手：黑（第1手）"},
        {"to end", command(kToEnd), "下一手：黑（第11手）"},
        {"pass", command(kPass), "下一手：白（第12手）"},
        {"pass to the eighth", command(kPassToEight), "下一手：玄（第19手）"},
        {"removal armed", command(kRightClickRemoval),
         "下一手：玄（第19手）  定义鼠标右键点击手动删除棋串"},
        {"removal used", [this] { rightClick(7, 7); }, "下一手：玄（第19手）"},
        {"new game again",
         [this] {
             // The game has moves, so New asks about saving; the answer must be queued first.
             answers = {SaveAnswer::No};
             frame().runCommand(kFileNew);
         },
         "下一手：黑（第1手）"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(pane(), QString::fromUtf8(step.pane)) << step.what;
    }
    EXPECT_EQ(ruleMessages.size(), 2u);   // the change's notice and the refused click
    EXPECT_EQ(doc().displayBoard().at(7, 7), kEmpty) << "the right click removed the stone";
}

TEST_F(PaneTest, WheelStepsOneMoveBackAndForwardWithinTheRecord) {
    for (auto [c, r] : {std::pair{1, 1}, {2, 2}, {3, 3}}) click(c, r);
    wheel(120);   // away from the user: back
    EXPECT_EQ(doc().moveCount(), 2);
    EXPECT_EQ(pane(), QString::fromUtf8("下一手：黑（第3手）"));
    wheel(60);    // half a notch does nothing yet, the second half steps
    EXPECT_EQ(doc().moveCount(), 2);
    wheel(60);
    EXPECT_EQ(doc().moveCount(), 1);
    wheel(-240);
    EXPECT_EQ(doc().moveCount(), 3);
    wheel(-120);  // at the end: the forward step is shut, as → is
    EXPECT_EQ(doc().moveCount(), 3);
    // Five notches back for three moves: the surplus ones find the start and change nothing, and
    // the record keeps its three entries because stepping only moves the position.
    for (int i = 0; i < 5; ++i) wheel(120);
    EXPECT_EQ(doc().moveCount(), 0);
    EXPECT_EQ(doc().moveList().size(), 3u);
}

} // namespace
} // namespace quelda::test
