// Display commands: holographic switch, mystic pattern, move numbers; navigation repaints.

#include <QEvent>

#include "tests/view/view_fixture.h"
#include "view/board_drawing.h"
#include "view/text_drawing.h"

namespace quelda::test {
namespace {

const QColor kShadow{160, 160, 160};
const QColor kEvenBlue{0, 0, 230};
const QColor kOddGreen{0, 200, 0};

// Nine moves on open points of 9 x 9: move 9 is a lone mystic stone at (5, 5).
const std::vector<std::pair<int, int>> kOpening{{2, 2}, {8, 8}, {2, 8}, {8, 2}, {3, 3},
                                                {7, 7}, {3, 7}, {7, 3}, {5, 5}};

class HoloTest : public ViewTest {
protected:
    // Whether the last picture shown has the textured stone of the holographic board at (5, 5).
    bool holographicShown() {
        const BoardImageSet& set = *boardImageSetFor(9);
        const QImage textured(picturePath(set.textured, 1));
        const QImage shown = lastShown();
        // A few pixels inside the disc off the centre (the swirl and the grain differ there).
        for (QPoint d : {QPoint(-12, -12), QPoint(10, -14), QPoint(-14, 9), QPoint(13, 11)})
            if (shown.pixel(QPoint(300, 300) + d) != (textured.pixel(QPoint(30, 30) + d) | 0xff000000u))
                return false;
        return true;
    }
    void expectPlanesUntouched() {
        EXPECT_EQ(doc.displayBoard().at(5, 5), kMysticBase);
        EXPECT_EQ(doc.holoBoard().at(5, 5), kMysticHolo);
    }
};

TEST_F(HoloTest, AlternatesBetweenHolographicAndNormalPictures) {
    playAll(kOpening);
    EXPECT_FALSE(holographicShown());
    view.onHoloSwitch();
    EXPECT_TRUE(holographicShown());
    expectPlanesUntouched();
    view.onHoloSwitch();
    EXPECT_FALSE(holographicShown());
    EXPECT_EQ(view.holoToggleCount, 2);
}

TEST_F(HoloTest, PressAfterNewMovesShowsTheNewHolographicPosition) {
    playAll(kOpening);
    view.onHoloSwitch();
    play(1, 9);   // move 10: the view repaints normally
    EXPECT_FALSE(holographicShown());
    view.onHoloSwitch();
    EXPECT_TRUE(holographicShown());
    EXPECT_EQ(view.holoToggleCount, 3);
    EXPECT_EQ(view.holoShownAtMove, 10);
    view.onHoloSwitch();
    EXPECT_FALSE(holographicShown());
}

TEST_F(HoloTest, PressAfterSteppingBackDoesNothingVisible) {
    playAll(kOpening);
    play(1, 9);
    view.onHoloSwitch();
    view.onBackOne();
    EXPECT_FALSE(holographicShown());
    view.onHoloSwitch();
    EXPECT_FALSE(holographicShown());
    view.onHoloSwitch();
    EXPECT_TRUE(holographicShown());
    expectPlanesUntouched();
}

TEST_F(ViewTest, PatternSwitchTurnsNeutralMysticStonesPlainAndBack) {
    playAll(kOpening);
    const BoardImageSet& set = *boardImageSetFor(9);
    auto centreMatches = [&](int number) {
        const QImage stone(picturePath(number, 1));
        const QPoint offCentre(18, 8);
        return lastShown().pixel(QPoint(300, 300) + offCentre) ==
               (stone.pixel(QPoint(30, 30) + offCentre) | 0xff000000u);
    };
    EXPECT_EQ(view.mysticPattern, 1);
    EXPECT_TRUE(centreMatches(set.swirl));
    view.onMysticPatternSwitch();
    EXPECT_TRUE(centreMatches(set.grey));
    view.onMysticPatternSwitch();
    EXPECT_TRUE(centreMatches(set.swirl));
}

// Bounding box of the pixels of one exact colour within an area.
QRect boxOf(const QImage& image, const QRect& area, const QColor& colour) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour) box |= QRect(x, y, 1, 1);
    return box;
}

QRect cellOf(int column, int row) {
    const CellRect c = cellRect(9, column, row);
    return QRect(QPoint(c.left, c.top), QPoint(c.right, c.bottom));
}

TEST_F(ViewTest, LastMoveNumberSitsAtItsOffsetInBlueOverItsShadow) {
    // Twelve moves; the twelfth, a white stone, at (3, 4).
    playAll(kOpening);
    playAll({{1, 9}, {9, 1}, {3, 4}});
    ASSERT_EQ(doc.moveCount(), 12);
    view.onNumberLastMove();
    const QImage shown = lastShown();
    const QRect blue = boxOf(shown, cellOf(3, 4), kEvenBlue);
    const QRect grey = boxOf(shown, cellOf(3, 4), kShadow);
    ASSERT_FALSE(blue.isEmpty());
    ASSERT_FALSE(grey.isEmpty());
    // Text placed at (152, 218), shadow one pixel down and right of it.
    EXPECT_GE(blue.left(), 152);
    EXPECT_GE(blue.top(), 218);
    EXPECT_EQ(grey.right(), blue.right() + 1);
    EXPECT_EQ(grey.bottom(), blue.bottom() + 1);
    // Only the last move carries a number.
    EXPECT_EQ(countColour(shown, QRect(0, 0, 600, 600), kOddGreen), 0);
    EXPECT_EQ(boxOf(shown, QRect(0, 0, 600, 600), kEvenBlue), blue);
}

TEST_F(ViewTest, LastTenNumbersAreNewestFirstOnePerPointInTheirParityColour) {
    // White's (1, 1) is captured by move 3 and black plays there again with move 5.
    playAll({{2, 1}, {1, 1}, {1, 2}, {9, 9}, {1, 1}, {8, 8}, {5, 5}, {6, 6}, {3, 3},
             {4, 4}, {7, 3}, {3, 7}});
    ASSERT_EQ(doc.moveCount(), 12);
    ASSERT_EQ(doc.displayBoard().at(1, 1), kBlack);
    view.onNumberLastTen();
    const QImage shown = lastShown();
    // Moves 3 to 12 are numbered: odd in green, even in blue; move 5 is the only one at (1, 1).
    const std::vector<std::tuple<int, int, QColor>> numbered{
        {1, 2, kOddGreen}, {9, 9, kEvenBlue}, {1, 1, kOddGreen}, {8, 8, kEvenBlue},
        {5, 5, kOddGreen}, {6, 6, kEvenBlue}, {7, 3, kOddGreen}, {3, 7, kEvenBlue}};
    for (auto [column, row, colour] : numbered) {
        EXPECT_GT(countColour(shown, cellOf(column, row), colour), 0) << column << "," << row;
        const QColor other = colour == kOddGreen ? kEvenBlue : kOddGreen;
        EXPECT_EQ(countColour(shown, cellOf(column, row), other), 0) << column << "," << row;
    }
    // Moves 1 (black) and 2 (white, captured) are out of the span.
    EXPECT_EQ(countColour(shown, cellOf(2, 1), kOddGreen), 0);
    // Mystic stones 9 and 10 carry their numbers too.
    EXPECT_GT(countColour(shown, cellOf(3, 3), kOddGreen), 0);
    EXPECT_GT(countColour(shown, cellOf(4, 4), kEvenBlue), 0);

    view.onNumbersOff();
    EXPECT_EQ(countColour(lastShown(), QRect(0, 0, 600, 600), kOddGreen), 0);
    EXPECT_EQ(countColour(lastShown(), QRect(0, 0, 600, 600), kEvenBlue), 0);
}

TEST_F(ViewTest, AllNumbersModeNumbersEveryStoneStillStanding) {
    playAll({{2, 1}, {1, 1}, {1, 2}, {9, 9}});
    view.onNumberAll();
    const QImage shown = lastShown();
    EXPECT_GT(countColour(shown, cellOf(2, 1), kOddGreen), 0);
    EXPECT_GT(countColour(shown, cellOf(9, 9), kEvenBlue), 0);
    // The captured white stone's point is empty: no number.
    EXPECT_EQ(countColour(shown, cellOf(1, 1), kEvenBlue), 0);
}

TEST_F(ViewTest, MoveNumbersAreCentredOnTheirStoneOnEveryBoardSize) {
    for (int size : {9, 13, 19}) {
        view.onBoardSize(size);
        // Stones on the points of odd column and row touch no other stone: nothing is captured.
        std::vector<std::pair<int, int>> points;
        for (int column = 1; column <= size; column += 2)
            for (int row = 1; row <= size; row += 2) points.emplace_back(column, row);
        points.resize(25);
        playAll(points);
        ASSERT_EQ(doc.moveCount(), 25) << size;
        const QImage plain = lastShown();
        view.onNumberAll();
        const QImage shown = lastShown();
        const int pitch = geometryFor(size).pitch;
        for (int number : {4, 7, 10, 25}) {
            const auto [column, row] = points[number - 1];
            // The number with its shadow: every pixel that the numbers changed in the cell.
            const CellRect c = cellRect(size, column, row);
            QRect ink;
            for (int y = c.top; y < c.bottom; ++y)
                for (int x = c.left; x < c.right; ++x)
                    if (shown.pixel(x, y) != plain.pixel(x, y)) ink |= QRect(x, y, 1, 1);
            ASSERT_FALSE(ink.isEmpty()) << size << ": " << number;
            // Centred on the middle of the point's pixel, (p·column + ½, p·row + ½).
            const QPointF middle = QRectF(ink).center();
            EXPECT_NEAR(middle.x(), pitch * column + 0.5, 1.5) << size << ": " << number;
            EXPECT_NEAR(middle.y(), pitch * row + 0.5, 1.5) << size << ": " << number;
        }
        view.onNumbersOff();
    }
}

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(ViewTest, TenMoveStepsRepaintAfterEveryStepAndStopAtTheEnds) {
    playAll({{2, 2}, {8, 8}, {2, 8}});
    PaintCounter counter;
    view.installEventFilter(&counter);
    view.onBackTen();
    EXPECT_EQ(doc.moveCount(), 0);
    EXPECT_EQ(counter.paints, 10);
    view.onBackTen();   // disabled at the start
    view.onBackOne();
    view.onToStart();
    EXPECT_EQ(counter.paints, 10);
    view.onForwardTen();
    EXPECT_EQ(doc.moveCount(), 3);
    EXPECT_EQ(counter.paints, 20);
    view.onForwardOne();   // disabled at the end
    view.onToEnd();
    EXPECT_EQ(counter.paints, 20);
    view.removeEventFilter(&counter);
}

} // namespace
} // namespace quelda::test
