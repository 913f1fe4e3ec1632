// The count command: its marks on the board, its result in the message pane, and how long both
// stay.
#include <QLabel>

#include "tests/app/app_fixture.h"
#include "tests/support/diagram.h"

namespace quelda::test {
namespace {

using namespace cmd;

// Counts a fixed 9 x 9 position and checks the outcome in the message pane and in the pixels of
// the last frame drawn. The setUp position gives each side a known area, and pixelAt samples it
// with a 60-pixel pitch that fits only this board size. One test checks totals and marks; the
// other runs commands in turn on one game, counting before each, and expects marks and result to
// be gone after it.
class CountTest : public AppTest {
protected:
    // Black walls off columns 1-3, white columns 5-9; column 4 lies between them.
    void setUp() {
        const std::vector<std::string> rows(9, "..X.O....");
        ASSERT_EQ(frame().game().setUpPosition(fromDiagram(rows, 4)), CommandOutcome::Done);
    }
    QString pane() { return frame().messagePane()->text(); }
    // The picture's pixel at an offset from the point's intersection (9 x 9: pitch 60).
    QRgb pixelAt(int column, int row, int dx = 0) {
        return view().lastFrame().pixel(column * 60 + dx, row * 60);
    }
};

int lightness(QRgb c) { return (qRed(c) + qGreen(c) + qBlue(c)) / 3; }

TEST_F(CountTest, MarksEveryScoredPointInItsOwnersColourAndShowsTheResult) {
    setUp();
    const QRgb unmarkedWood = pixelAt(4, 4);
    ASSERT_EQ(menu("功能(&G)")->actions().constLast()->text(), QString::fromUtf8("数子"));
    frame().action(kCount)->trigger();

    // Stones and the empty points behind them both count: black 3 columns x 9 = 27, white 5 x 9 =
    // 45; the 9 points of column 4 go to neither.
    EXPECT_EQ(pane(), QString::fromUtf8("黑 27 子，白 45 子"));
    EXPECT_LT(lightness(pixelAt(1, 1)), 40) << "black's empty point";
    EXPECT_GT(lightness(pixelAt(7, 7)), 230) << "white's empty point";
    EXPECT_GT(lightness(pixelAt(3, 3, -10)), 200) << "black's mark is outlined on its own stone";
    EXPECT_LT(lightness(pixelAt(5, 5, -10)), 60) << "white's mark is outlined on its own stone";
    EXPECT_EQ(pixelAt(4, 4), unmarkedWood) << "a point of nobody's stays unmarked";
}

TEST_F(CountTest, MarksAndResultGoWithTheNextCommandThatChangesTheGame) {
    struct Next {
        const char* what;
        std::function<void()> act;
    };
    // These share one game and run in order, so the step back has the pass before it to take back.
    const std::vector<Next> nexts = {
        {"a move", [this] { click(9, 1); }},
        {"a pass", [this] { frame().runCommand(kPass); }},
        {"a step back", [this] { frame().runCommand(kBackOne); }},
        {"the conditional change", [this] { frame().runCommand(kConditionalChange); }},
        {"a right click", [this] {
             // The second count puts marks up after the removal command, so the click itself must
             // clear them.
             frame().runCommand(kRightClickRemoval);
             frame().runCommand(kCount);
             QTest::mouseClick(&view(), Qt::RightButton, Qt::NoModifier, QPoint(3 * 60, 3 * 60));
         }},
        {"a size switch", [this] {
             answers = {SaveAnswer::No};
             frame().runCommand(kBoard13);
         }},
        {"a new game", [this] {
             answers = {SaveAnswer::No};
             frame().runCommand(kFileNew);
         }},
    };
    setUp();
    const QRgb unmarked = pixelAt(1, 1);
    for (const Next& next : nexts) {
        SCOPED_TRACE(next.what);
        frame().runCommand(kCount);
        ASSERT_TRUE(view().countMarks().has_value());
        ASSERT_NE(pane(), QString::fromUtf8("就绪"));
        next.act();
        EXPECT_FALSE(view().countMarks().has_value());
        EXPECT_EQ(pane(), QString::fromUtf8("就绪"));
        // The pixel is comparable only while the pitch is still 60 and no stone covers the point.
        if (doc().boardSize() == 9 && doc().displayBoard().at(1, 1) == kEmpty) {
            EXPECT_EQ(pixelAt(1, 1), unmarked);
        }
    }
}

} // namespace
} // namespace quelda::test
