// The board picture: board image, masked stones, last-move outline, status line, printing.

#include <QFontMetricsF>
#include <QPainter>

#include <array>
#include <cstdlib>
#include <limits>

#include "tests/support/position_edit.h"
#include "tests/view/view_fixture.h"
#include "view/board_drawing.h"
#include "view/text_drawing.h"

namespace quelda::test {
namespace {

constexpr QRect kBoardArea{0, 0, 600, 600};
constexpr QRect kStatusArea{0, 600, 600, 32};

// Checks one cell pixel by pixel: the stone picture's colours inside the mask's disc, the bare
// board outside it.
void expectStoneComposited(const QImage& shown, int boardSize, int column, int row, int picture) {
    const BoardImageSet& set = *boardImageSetFor(boardSize);
    const QImage mask(picturePath(set.mask, 1));
    const QImage stone = QImage(picturePath(picture, 1)).convertToFormat(QImage::Format_ARGB32);
    const QImage board = bareBoard(boardSize);
    ASSERT_FALSE(mask.isNull());
    ASSERT_FALSE(stone.isNull());
    const CellRect cell = cellRect(boardSize, column, row);
    int inside = 0, outside = 0, wrong = 0;
    for (int dy = 0; dy < set.pitch; ++dy)
        for (int dx = 0; dx < set.pitch; ++dx) {
            const int x = cell.left + dx, y = cell.top + dy;
            const bool disc = qGray(mask.pixel(dx, dy)) >= 128;
            const QRgb expected = disc ? (stone.pixel(dx, dy) | 0xff000000u) : board.pixel(x, y);
            (disc ? inside : outside)++;
            if (shown.pixel(x, y) != expected) ++wrong;
        }
    EXPECT_GT(inside, set.pitch * set.pitch / 2) << "picture " << picture;
    EXPECT_GT(outside, 0) << "picture " << picture;
    EXPECT_EQ(wrong, 0) << "picture " << picture << " at " << column << "," << row;
}

// Whether the mean colours of the 3 x 3 pixels around a point of each picture are alike: a
// picture drawn at a fractional place is interpolated, so single pixels differ.
testing::AssertionResult similarAround(const QImage& shown, QPointF at, const QImage& expected, QPointF expectedAt) {
    const auto mean = [](const QImage& image, QPointF centre) {
        int red = 0, green = 0, blue = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QColor c = image.pixelColor(centre.toPoint() + QPoint(dx, dy));
                red += c.red();
                green += c.green();
                blue += c.blue();
            }
        return std::array<int, 3>{red / 9, green / 9, blue / 9};
    };
    const std::array<int, 3> a = mean(shown, at), b = mean(expected, expectedAt);
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 40)
            return testing::AssertionFailure() << "shown " << a[0] << "," << a[1] << "," << a[2] << ", expected "
                                               << b[0] << "," << b[1] << "," << b[2];
    return testing::AssertionSuccess();
}

TEST_F(ViewTest, EmptyBoardShowsTheBoardPictureAloneAndNoStatus) {
    const QImage shown = picture();
    EXPECT_EQ(shown.copy(kBoardArea), bareBoard(9));
    EXPECT_EQ(countColour(shown, shown.rect(), kMarkerRed), 0);
    EXPECT_EQ(countColour(shown, kStatusArea, Qt::white), kStatusArea.width() * kStatusArea.height());
}

TEST_F(ViewTest, FirstMoveShowsStoneAndRedOutlineOnItsCellBorder) {
    play(5, 5);
    ASSERT_EQ(doc.moveCount(), 1);
    const QImage shown = picture();
    for (int i = 270; i <= 329; ++i) {
        EXPECT_EQ(colourAt(shown, 270, i), kMarkerRed) << i;
        EXPECT_EQ(colourAt(shown, 329, i), kMarkerRed) << i;
        EXPECT_EQ(colourAt(shown, i, 270), kMarkerRed) << i;
        EXPECT_EQ(colourAt(shown, i, 329), kMarkerRed) << i;
    }
    // The outline is one pixel wide and there is only one.
    EXPECT_EQ(countColour(shown, shown.rect(), kMarkerRed), 4 * 60 - 4);
    // The stone's centre shows the black stone picture.
    const QImage black = QImage(picturePath(boardImageSetFor(9)->black, 1));
    EXPECT_EQ(shown.pixel(300, 300), black.pixel(30, 30) | 0xff000000u);
    // Status line: black text after the label position, the banner band stays blank.
    EXPECT_GT(countColour(shown, QRect(20, 600, 100, 32), Qt::black), 0);
    EXPECT_EQ(countColour(shown, QRect(200, 600, 400, 32), Qt::white), 400 * 32);
}

TEST_F(ViewTest, OutlineOnThirteenLinesStopsOnePixelShortOfTheCell) {
    view.onBoardSize(13);
    play(7, 7);   // cell 280..322
    const QImage shown = picture();
    EXPECT_EQ(colourAt(shown, 280, 300), kMarkerRed);
    EXPECT_EQ(colourAt(shown, 321, 300), kMarkerRed);
    EXPECT_NE(colourAt(shown, 322, 300), kMarkerRed);
    EXPECT_EQ(colourAt(shown, 300, 321), kMarkerRed);
    EXPECT_NE(colourAt(shown, 300, 322), kMarkerRed);
}

TEST_F(ViewTest, PassAsLastMoveLeavesNoVisibleOutline) {
    for (int size : {19, 13, 9}) {
        view.onBoardSize(size);
        play(2, 2);
        view.onPass();
        EXPECT_EQ(countColour(picture(), kBoardArea, kMarkerRed), 0) << size;
    }
}

// Record entries come from files and may hold any 32-bit value: the status line shows what it
// cannot print as '?', and the outline of a point that far off falls beyond the picture.
TEST_F(ViewTest, EntriesFarOffAnyBoardShowInTheStatusLineAndOutlineNothing) {
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    constexpr int32_t least = std::numeric_limits<int32_t>::min();
    const struct {
        MovePoint last;
        const char* status;
    } cases[] = {{{least, 5}, "黑3.?0"}, {{5, least}, "黑3.0?"}, {{least, least}, "黑3.??"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        game.newGame();
        play(2, 2);
        GameModel withEntries = doc;
        withEntries.appendToRecord({{most, least}, c.last});
        game.setUpPosition(withEntries);
        game.navigate(Navigation::ToEnd);
        EXPECT_EQ(statusText(doc), QString::fromUtf8(c.status));
        EXPECT_EQ(countColour(picture(), kBoardArea, kMarkerRed), 0);
    }
}

// Every code on every size and in both patterns: the stone's own picture inside the disc, the
// untouched board outside it (no wood corners around the 32-bit textured stone either).
TEST_F(ViewTest, EveryStoneCodeIsCompositedThroughTheDiscMask) {
    for (int size : {19, 13, 9}) {
        view.onBoardSize(size);
        const BoardImageSet& set = *boardImageSetFor(size);
        // Corner points too: their cells touch the grid's outer frame.
        const std::vector<std::pair<int, int>> points{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {size, size}};
        const std::vector<int> codes{kWhite, kBlack, kMysticBase, kDisplayMysticBlack,
                                     kDisplayMysticWhite, kMysticHolo};
        for (int pattern : {kMysticPatternPlain, kMysticPatternSwirl}) {
            view.mysticPattern = pattern;
            GameModel coded = doc;
            test::editPosition(coded, [&](GamePosition& p) {
                for (size_t i = 0; i < codes.size(); ++i)
                    p.displayBoard.set(points[i].first, points[i].second, codes[i]);
                p.displayBoard.set(size, size, kMysticHolo);
            });
            game.setUpPosition(coded);
            const QImage shown = picture();
            for (size_t i = 0; i < codes.size(); ++i)
                expectStoneComposited(shown, size, points[i].first, points[i].second,
                                      stonePictureFor(set, pattern, codes[i]));
            expectStoneComposited(shown, size, size, size, set.textured);
        }
        game.newGame();
    }
}

// Every code on every size, in both patterns and at half, the same and twice the size, with every
// move numbered: above and below its number each stone shows its own picture at that scale.
TEST_F(ViewTest, EveryStoneCodeRendersInBothPatternsAtEveryScaleWithNumbers) {
    // Apart, so that no number runs onto a neighbour.
    constexpr MovePoint kSpread[] = {{2, 2}, {4, 2}, {6, 2}, {2, 5}, {4, 5}, {6, 5}};
    const std::vector<int> codes{kWhite, kBlack, kMysticBase, kDisplayMysticBlack, kDisplayMysticWhite, kMysticHolo};
    for (const double scale : {0.5, 1.0, 2.0}) {
        view.resize((QSizeF(view.sizeHint()) * scale).toSize());
        ASSERT_DOUBLE_EQ(view.viewScale(), scale);
        view.onNumberAll();
        for (int size : {19, 13, 9}) {
            view.onBoardSize(size);
            const BoardImageSet& set = *boardImageSetFor(size);
            for (int pattern : {kMysticPatternPlain, kMysticPatternSwirl}) {
                view.mysticPattern = pattern;
                GameModel coded = doc;
                test::editPosition(coded, [&](GamePosition& p) {
                    for (size_t i = 0; i < codes.size(); ++i) {
                        p.displayBoard.set(kSpread[i].column, kSpread[i].row, codes[i]);
                        p.moveList.push_back(kSpread[i]);
                    }
                    p.moveList.push_back({21, 21});   // the last move's outline falls off the board
                    p.moveCount = static_cast<int>(p.moveList.size());
                });
                game.setUpPosition(coded);
                const QImage shown = picture();
                for (size_t i = 0; i < codes.size(); ++i) {
                    SCOPED_TRACE(testing::Message() << "scale " << scale << ", " << size << " lines, pattern "
                                                    << pattern << ", code " << codes[i]);
                    const QImage stone = pictureAtSize(
                        maskedStonePicture(set, stonePictureFor(set, pattern, codes[i]), scale),
                        QSize(qRound(set.pitch * scale), qRound(set.pitch * scale)));
                    const CellRect cell = cellRect(size, kSpread[i].column, kSpread[i].row);
                    // Clear of the number: a little over a third of the pitch from the centre.
                    for (const double dy : {-0.38, 0.38}) {
                        const QPointF inCell(0.5 * set.pitch, (0.5 + dy) * set.pitch);
                        EXPECT_TRUE(similarAround(shown, (QPointF(cell.left, cell.top) + inCell) * scale, stone,
                                                  inCell * scale))
                            << (dy < 0 ? "above" : "below") << " the number";
                    }
                }
                game.newGame();
            }
        }
    }
}

TEST_F(ViewTest, StonePicturesFollowThePattern) {
    const BoardImageSet& set = *boardImageSetFor(9);
    const std::vector<std::tuple<int, int, int>> table{
        // code, pattern 0, pattern 1
        {kWhite, set.white, set.white},
        {kBlack, set.black, set.black},
        {kMysticBase, set.grey, set.swirl},
        {kDisplayMysticBlack, set.greyBlackCentre, set.swirlBlackCentre},
        {kDisplayMysticWhite, set.greyWhiteCentre, set.swirlWhiteCentre},
        {kMysticHolo, set.textured, set.textured},
        {kEmpty, 0, 0},
        {kRim, 0, 0},
        {3, 0, 0},
    };
    for (auto [code, plain, swirl] : table) {
        EXPECT_EQ(stonePictureFor(set, kMysticPatternPlain, code), plain) << code;
        EXPECT_EQ(stonePictureFor(set, kMysticPatternSwirl, code), swirl) << code;
    }
}

TEST_F(ViewTest, BoardSizeSwitchEmptiesTheBoardAndBlanksTheStatusLine) {
    playAll({{5, 5}, {4, 4}, {3, 3}});
    view.onBoardSize(13);
    EXPECT_EQ(doc.boardSize(), 13);
    EXPECT_EQ(doc.moveCount(), 0);
    EXPECT_TRUE(doc.moveList().empty());
    const QImage shown = lastShown();
    EXPECT_EQ(shown.copy(kBoardArea), bareBoard(13));
    EXPECT_EQ(countColour(shown, kStatusArea, Qt::white), kStatusArea.width() * kStatusArea.height());
}

TEST_F(ViewTest, SteppingBackToTheStartBlanksTheStatusLine) {
    playAll({{5, 5}, {4, 4}});
    view.onToStart();
    const QImage shown = lastShown();
    EXPECT_EQ(shown.copy(kBoardArea), bareBoard(9));
    EXPECT_EQ(countColour(shown, kStatusArea, Qt::white), kStatusArea.width() * kStatusArea.height());
}

// Paints draw into the pixels of the last frame again: a copy kept of it keeps its picture.
TEST_F(ViewTest, AFrameKeptFromAnEarlierPaintKeepsItsPicture) {
    play(5, 5);
    view.repaint();
    const QImage kept = view.lastFrame();
    const QImage before = kept.copy();
    play(3, 3);
    view.repaint();
    EXPECT_EQ(kept, before);
    EXPECT_NE(view.lastFrame(), before) << "the second stone is shown";
}

TEST_F(ViewTest, PrintingDrawsTheBoardScaledToThePageWithSharperPictures) {
    play(5, 5);
    const QSize logical = view.sizeHint();
    QImage page(logical * 2, QImage::Format_RGB32);
    page.fill(Qt::black);
    QPainter painter(&page);
    view.renderForPrint(painter, page.rect());
    painter.end();
    // The outline of (5, 5) at twice the scale: pixels 540..659, two device pixels wide.
    for (int x : {540, 541, 658, 659}) EXPECT_EQ(colourAt(page, x, 600), kMarkerRed) << x;
    EXPECT_NE(colourAt(page, 542, 600), kMarkerRed);
    // The bare board around the stone is the picture drawn at scale 2.
    const QImage board2x = boardPicture(*boardImageSetFor(9), 2.0).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(page.pixel(100, 100), board2x.pixel(100, 100));
    EXPECT_EQ(page.pixel(1199, 1199), board2x.pixel(1199, 1199));
}

// Up to three digits keep the usual size on every board; longer numbers shrink to fit their
// stone, whatever the digits.
TEST(MoveNumberFont, NumbersOfEveryLengthFitInsideTheirStone) {
    for (const int boardSize : {9, 13, 19}) {
        const int pitch = geometryFor(boardSize).pitch;
        const int usual = moveNumberFont(boardSize, 1).pixelSize();
        for (int digits = 1; digits <= 10; ++digits) {
            SCOPED_TRACE(testing::Message() << boardSize << " lines, " << digits << " digits");
            const QFont font = moveNumberFont(boardSize, digits);
            if (digits <= 3) {
                EXPECT_EQ(font.pixelSize(), usual);
            }
            const QFontMetricsF metrics(font);
            // The widest digits, and the shadow one pixel beside them.
            const qreal width = metrics.horizontalAdvance(QString(digits, QLatin1Char('8'))) + 1;
            EXPECT_LE(width, pitch - 4);
            EXPECT_LE(metrics.tightBoundingRect(QString(digits, QLatin1Char('8'))).height() + 1, pitch - 4);
        }
    }
}

} // namespace
} // namespace quelda::test
