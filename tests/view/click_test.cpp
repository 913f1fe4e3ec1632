// Left and right clicks on the view: pixel to point, refusals, removal.

#include "rules/messages.h"
#include "tests/view/view_fixture.h"

namespace quelda::test {
namespace {

struct EdgeCase {
    int boardSize;
    int pixel;
    int line;   // the column (or row) played, 0 when the click is ignored
};

// The first and last pixel of the board's cells and their outer neighbours.
const EdgeCase kEdges[] = {
    {19, 14, 0}, {19, 15, 1}, {19, 584, 19}, {19, 585, 0},
    {13, 21, 0}, {13, 22, 1}, {13, 580, 13}, {13, 581, 0},
    {9, 29, 0},  {9, 30, 1},  {9, 569, 9},   {9, 570, 0},  {9, 600, 0},
};

TEST_F(ViewTest, ClickPixelsMapToTheCellThatHoldsThem) {
    for (const EdgeCase& edge : kEdges) {
        for (bool alongRows : {false, true}) {
            view.onBoardSize(edge.boardSize);
            const int middle = geometryFor(edge.boardSize).pitch * 3;   // inside line 3
            press(alongRows ? QPoint(middle, edge.pixel) : QPoint(edge.pixel, middle));
            SCOPED_TRACE(testing::Message() << edge.boardSize << " lines, pixel " << edge.pixel
                                            << (alongRows ? " down" : " across"));
            if (edge.line == 0) {
                EXPECT_EQ(doc.moveCount(), 0);
                continue;
            }
            ASSERT_EQ(doc.moveCount(), 1);
            const MovePoint expected =
                alongRows ? MovePoint{3, edge.line} : MovePoint{edge.line, 3};
            EXPECT_EQ(doc.moveList().at(0), expected);
            EXPECT_EQ(doc.displayBoard().at(expected), kBlack);
        }
    }
    EXPECT_TRUE(messages.empty());
}

// The same cell edges with the board shown at half and at twice its size: a view position maps
// to the picture pixel under it, and that pixel to its cell.
struct ScaledEdge {
    double scale;
    int boardSize;
    double position;   // in the view
    int line;          // 0 when ignored
};

const ScaledEdge kScaledEdges[] = {
    {0.5, 19, 7.0, 0},    {0.5, 19, 7.5, 1},    {0.5, 19, 292.0, 19}, {0.5, 19, 292.5, 0},
    {0.5, 9, 14.5, 0},    {0.5, 9, 15.0, 1},    {0.5, 9, 284.5, 9},   {0.5, 9, 285.0, 0},
    {2.0, 13, 43.9, 0},   {2.0, 13, 44.0, 1},   {2.0, 13, 1161.9, 13}, {2.0, 13, 1162.0, 0},
    {2.0, 19, 29.9, 0},   {2.0, 19, 30.0, 1},   {2.0, 19, 1169.9, 19}, {2.0, 19, 1170.0, 0},
};

TEST_F(ViewTest, ClicksMapThroughTheScaleAtHalfAndTwiceTheSize) {
    for (const ScaledEdge& edge : kScaledEdges) {
        view.resize((QSizeF(view.sizeHint()) * edge.scale).toSize());
        ASSERT_DOUBLE_EQ(view.viewScale(), edge.scale);
        view.onBoardSize(edge.boardSize);
        const double middle = geometryFor(edge.boardSize).pitch * 3 * edge.scale;
        SCOPED_TRACE(testing::Message() << "scale " << edge.scale << ", " << edge.boardSize
                                        << " lines, at " << edge.position);
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(edge.position, middle),
                          view.mapToGlobal(QPointF(edge.position, middle)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
        if (edge.line == 0) {
            EXPECT_EQ(doc.moveCount(), 0);
            continue;
        }
        ASSERT_EQ(doc.moveCount(), 1);
        EXPECT_EQ(doc.moveList().at(0), (MovePoint{edge.line, 3}));
    }
}

TEST_F(ViewTest, BoardAndOutlineAreDrawnAtTheViewsScale) {
    play(5, 5);   // the outline runs along picture pixels 270 and 329
    for (const double scale : {0.5, 2.0}) {
        SCOPED_TRACE(scale);
        view.resize((QSizeF(view.sizeHint()) * scale).toSize());
        view.repaint();
        const QImage shown = lastShown();
        EXPECT_EQ(shown.size(), (QSizeF(view.sizeHint()) * scale).toSize());
        EXPECT_EQ(colourAt(shown, int(270 * scale), int(300 * scale)), kMarkerRed);
        EXPECT_EQ(colourAt(shown, int(330 * scale) - 1, int(300 * scale)), kMarkerRed);
        EXPECT_NE(colourAt(shown, int(300 * scale), int(300 * scale)), kMarkerRed);
    }
    view.resize(view.sizeHint());
    view.repaint();
    EXPECT_EQ(colourAt(lastShown(), 270, 300), kMarkerRed);
    EXPECT_EQ(colourAt(lastShown(), 329, 300), kMarkerRed);
}

TEST_F(ViewTest, PicturesAreScaledOnceForEachSizeTheyAreShownAt) {
    play(5, 5);
    play(3, 3);
    struct Case {
        double scale;
        bool scalesPictures;
    };
    const Case cases[] = {
        {1.5, true},     // the sharper pictures, scaled down
        {1.5, false},    // a repaint at the same size uses the copies
        {1.25, true},    // the plain pictures, scaled up
        {2.0, false},    // the sharper pictures at their own size
        {1.5, false},    // the copies of the sharper pictures are still there
        {1.25, false},   // and those of the plain ones
        {1.75, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        view.resize((QSizeF(view.sizeHint()) * c.scale).toSize());
        ASSERT_DOUBLE_EQ(view.viewScale(), c.scale);
        const int before = scaledPictureCount();
        view.repaint();
        EXPECT_EQ(scaledPictureCount() != before, c.scalesPictures);
    }
    // Drawn from the copies, the last move's outline still runs along its cell's edge
    // (picture pixel 150 of the cell at 3-3).
    EXPECT_EQ(colourAt(lastShown(), int(150 * 1.75) + 1, int(180 * 1.75)), kMarkerRed);
}

TEST_F(ViewTest, AFaintNextStoneFollowsTheCursorOverEmptyPointsWhileTheBoardTakesClicks) {
    play(5, 5);
    const auto hover = [this](MovePoint p) {
        const QPointF at = centreOf(9, p.column, p.row);
        QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        view.repaint();
        return lastShown().pixelColor(at.toPoint());
    };
    const QColor bare = bareBoard(9).pixelColor(centreOf(9, 3, 3));
    const QColor hinted = hover({3, 3});   // white's turn: a faint white stone
    EXPECT_GT(hinted.lightness(), bare.lightness());
    EXPECT_NE(hinted, QColor(Qt::white));
    EXPECT_EQ(hover({5, 5}), picture().pixelColor(centreOf(9, 5, 5))) << "none on a stone";

    // The board takes no clicks (machine mode without an engine): no stone follows the cursor.
    opponent.setProgram("/nonexistent/gnugo");
    view.onSwitchPlayMode();
    settle();
    EXPECT_EQ(hover({3, 3}), bare);
}

// Where the board's wood starts and ends along a line of the picture shown (the view's white
// surrounds it).
std::pair<int, int> woodSpan(const QImage& shown, bool across, int at) {
    const int length = across ? shown.width() : shown.height();
    const auto isWood = [&](int i) {
        return colourAt(shown, across ? i : at, across ? at : i) != QColor(Qt::white);
    };
    int first = 0;
    while (first < length && !isWood(first)) ++first;
    int last = length - 1;
    while (last > first && !isWood(last)) --last;
    return {first, last};
}

TEST_F(ViewTest, TheBoardIsCentredInTheViewAndClicksFollowIt) {
    const QSize sizes[] = {{1400, 1000}, {700, 1100}, {1300, 500}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        view.onBoardSize(9);
        view.resize(size);
        view.repaint();
        const QImage shown = lastShown();
        const double scale = view.viewScale();
        const int boardSide = qRound(600 * scale);
        // Across, the board lies in the middle; down, the board with its status line under it.
        const auto [left, right] = woodSpan(shown, true, shown.height() / 2);
        EXPECT_NEAR(left, shown.width() - 1 - right, 1);
        EXPECT_NEAR(right - left + 1, boardSide, 1);
        const auto [top, bottom] = woodSpan(shown, false, shown.width() / 2);
        EXPECT_NEAR(bottom - top + 1, boardSide, 1);
        EXPECT_NEAR(top, shown.height() - qRound(632 * scale) - top, 1);

        // A press on the middle of point (2, 7) as shown plays there.
        press(QPoint(left + qRound(120 * scale), top + qRound(420 * scale)));
        ASSERT_EQ(doc.moveCount(), 1);
        EXPECT_EQ(doc.moveList()[0], (MovePoint{2, 7}));
        press(QPoint(left / 2, top + qRound(420 * scale)));   // the white margin takes no click
        EXPECT_EQ(doc.moveCount(), 1);
    }
}

TEST_F(ViewTest, TheFaintStoneStaysUnderTheCursorAfterASizeSwitch) {
    view.resize(1000, 800);   // centred with margins: the cursor maps through them
    const QPointF cursor(300, 260);
    QMouseEvent move(QEvent::MouseMove, cursor, view.mapToGlobal(cursor), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    for (const int size : {19, 13, 9}) {
        SCOPED_TRACE(size);
        view.onBoardSize(size);
        const PicturePlacement place = view.placement();
        const MovePoint under = pointFromPixel(size, picturePixelFromView(cursor.x() - place.left, place.scale),
                                               picturePixelFromView(cursor.y() - place.top, place.scale));
        ASSERT_TRUE(doc.isBoardPoint(under));
        EXPECT_EQ(view.hintPoint(), under);
        // And the picture shows it there: a faint black stone darkens the point's cell.
        view.repaint();
        const QImage withStone = lastShown();
        const int pitch = geometryFor(size).pitch;
        const QPoint inCell(place.left + qRound((pitch * under.column + pitch / 4) * place.scale),
                            place.top + qRound((pitch * under.row + pitch / 4) * place.scale));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&view, &leave);
        view.repaint();
        EXPECT_LT(withStone.pixelColor(inCell).lightness(), lastShown().pixelColor(inCell).lightness());
        QApplication::sendEvent(&view, &move);
    }
}

TEST_F(ViewTest, RefusedClickShowsTheRuleMessageAndChangesNothing) {
    play(5, 5);
    const QImage before = picture();
    play(5, 5);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "Quelda");
    EXPECT_EQ(messages[0].second, msg::kOccupied);
    EXPECT_EQ(doc.moveCount(), 1);
    EXPECT_EQ(picture(), before);
}

TEST_F(ViewTest, ClicksAreIgnoredWhileTheBoardTakesNone) {
    // Machine mode without an engine: the board is shut until the next mode command.
    opponent.setProgram("/nonexistent/gnugo");
    view.onSwitchPlayMode();
    settle();
    ASSERT_FALSE(game.boardInputEnabled());
    messages.clear();
    play(5, 5);
    EXPECT_EQ(doc.moveCount(), 0);
    EXPECT_TRUE(messages.empty());
    view.onSwitchPlayMode();
    settle();
    play(5, 5);
    EXPECT_EQ(doc.moveCount(), 1);
}

TEST_F(ViewTest, AcceptedClickRepaintsAtOnceAndTellsTheFrame) {
    int changes = 0;
    QObject::connect(&view, &CClientView::documentChanged, [&] { ++changes; });
    play(4, 6);
    EXPECT_EQ(changes, 1);
    // The paint made inside the click already shows the outline of the new stone.
    EXPECT_EQ(colourAt(lastShown(), 210, 330), kMarkerRed);
}

TEST_F(ViewTest, RightClickRemovesAHolographicStringOnlyAfterTheCommand) {
    // Black 3,3 and 3,4 form one string; white stones elsewhere.
    playAll({{3, 3}, {7, 7}, {3, 4}, {7, 8}});
    press(centreOf(9, 3, 3), Qt::RightButton);
    EXPECT_EQ(doc.displayBoard().at(3, 3), kBlack);

    view.onRightClickRemoval();
    press(centreOf(9, 3, 3), Qt::RightButton);
    EXPECT_EQ(doc.displayBoard().at(3, 3), kEmpty);
    EXPECT_EQ(doc.displayBoard().at(3, 4), kEmpty);
    EXPECT_EQ(doc.holoBoard().at(3, 4), kEmpty);
    EXPECT_EQ(doc.moveCount(), 4);
    // Repainted at once: the cell shows bare board again.
    EXPECT_EQ(lastShown().pixel(180, 240), bareBoard(9).pixel(180, 240));

    // Empty points and pixels past the ninth line remove nothing.
    press(centreOf(9, 5, 5), Qt::RightButton);
    press(QPoint(595, 420), Qt::RightButton);
    EXPECT_EQ(doc.displayBoard().at(7, 7), kWhite);
    EXPECT_EQ(doc.displayBoard().at(7, 8), kWhite);
}

// Against GNU Go itself: the human's stone is painted before the engine thinks, the engine's
// stone after, and the board is given back.
TEST_F(ViewTest, MachineModeClickShowsBothMovesAndGivesTheBoardBack) {
    view.onSwitchPlayMode();
    settle();
    ASSERT_EQ(game.flags().playMode, PlayMode::HumanVsMachine);
    ASSERT_EQ(opponent.boardSize(), 9);
    std::vector<int> movesPainted;
    std::vector<bool> busy;
    QObject::connect(&view, &CClientView::documentChanged, [&] { movesPainted.push_back(doc.moveCount()); });
    QObject::connect(&view, &CClientView::phaseChanged,
                     [&](GamePhase phase) { busy.push_back(phase != GamePhase::Idle); });
    play(5, 5);
    EXPECT_EQ(view.cursor().shape(), Qt::BusyCursor);
    settle();
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(doc.moveCount(), 2);
    EXPECT_EQ(doc.displayBoard().at(doc.moveList()[1]), kWhite);
    ASSERT_GE(movesPainted.size(), 2u);
    EXPECT_EQ(movesPainted.front(), 1);
    EXPECT_EQ(movesPainted.back(), 2);
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    EXPECT_TRUE(game.takesClicks());
    EXPECT_NE(view.cursor().shape(), Qt::BusyCursor);
    // The engine's stone carries the outline now.
    const CellRect cell = cellRect(9, doc.moveList()[1].column, doc.moveList()[1].row);
    EXPECT_EQ(colourAt(lastShown(), cell.left, cell.top + 10), kMarkerRed);
    view.onSwitchPlayMode();
    settle();
    EXPECT_EQ(game.flags().playMode, PlayMode::HumanVsHuman);
}

TEST_F(ViewTest, ADoubleClickOnAnEmptyPointPlaysOneMoveAndSaysNothing) {
    const QPoint at = centreOf(9, 5, 5);
    press(at);
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(at), view.mapToGlobal(QPointF(at)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &second);
    EXPECT_EQ(doc.moveCount(), 1);
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace quelda::test
