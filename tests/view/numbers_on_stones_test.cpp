// Move numbers on the stones: the owner of a counted mystic stone stays visible under its number,
// and numbers too small to read at the scale shown are left out.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tests/support/position_edit.h"
#include "tests/view/view_fixture.h"
#include "view/board_drawing.h"

namespace quelda::test {
namespace {

// A point off every board: record entries there carry no number.
constexpr MovePoint kOffBoard{21, 21};

struct NumberedStone {
    MovePoint point;
    int code;
    int number;
};

// Mystic stones counted for black (5) and for white (6) with numbers of either parity and of one
// to four digits, each alone with its neighbours empty.
const std::vector<NumberedStone> kCountedStones{
    {{2, 2}, kDisplayMysticBlack, 10},   {{4, 2}, kDisplayMysticBlack, 229},
    {{6, 2}, kDisplayMysticBlack, 1230}, {{2, 4}, kDisplayMysticWhite, 9},
    {{4, 4}, kDisplayMysticWhite, 230},  {{6, 4}, kDisplayMysticWhite, 1229},
};

class NumbersOnStonesTest : public ViewTest {
protected:
    // The stones on the board and, in the record, each at the entry of its number.
    void setUp(int boardSize, const std::vector<NumberedStone>& stones) {
        view.onBoardSize(boardSize);
        int last = 0;
        for (const NumberedStone& s : stones) last = std::max(last, s.number);
        GameModel numbered = doc;
        editPosition(numbered, [&](GamePosition& p) {
            p.moveList.assign(static_cast<size_t>(last), kOffBoard);
            for (const NumberedStone& s : stones) {
                p.displayBoard.set(s.point.column, s.point.row, s.code);
                p.moveList[static_cast<size_t>(s.number - 1)] = s.point;
            }
            p.moveCount = last;
        });
        game.setUpPosition(numbered);
    }
    // The picture without and with every number.
    std::pair<QImage, QImage> plainAndNumbered() {
        view.onNumbersOff();
        const QImage plain = lastShown();
        view.onNumberAll();
        return {plain, lastShown()};
    }
};

// Near the owner's own black or white (a blue or a grey is neither).
bool ownerColoured(QColor c, int code) {
    const int most = std::max({c.red(), c.green(), c.blue()});
    const int least = std::min({c.red(), c.green(), c.blue()});
    return code == kDisplayMysticBlack ? most < 70 : least > 200;
}

// Far enough in brightness from the owner's colour to read on it.
bool readsOnOwner(QColor c, int code) {
    return std::abs(qGray(c.rgb()) - (code == kDisplayMysticBlack ? 0 : 255)) >= 120;
}

// The pixels of the owner's disc: those around the point's centre out to where the plain
// picture leaves the owner's colour, less one pixel.
std::vector<QPoint> discPixels(const QImage& plain, int boardSize, MovePoint point, int code) {
    const int pitch = geometryFor(boardSize).pitch;
    const QPoint centre(pitch * point.column, pitch * point.row);
    int radius = 0;
    while (radius < pitch / 2 && ownerColoured(plain.pixelColor(centre + QPoint(radius + 1, 0)), code)) ++radius;
    std::vector<QPoint> disc;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (std::hypot(dx, dy) <= radius - 1) disc.push_back(centre + QPoint(dx, dy));
    return disc;
}

// At every size and in both patterns the disc under a number still shows the owner's colour
// (a third of it at least, on 19 lines where the number is wider than the disc), and what covers
// the rest is the number in a colour that reads on the disc, not a blur of mid-tones: a blue
// number on a black disc and the grey shadow are neither the owner's colour nor legible on it.
TEST_F(NumbersOnStonesTest, ACountedMysticStoneShowsItsOwnersColourAroundItsNumber) {
    for (int size : {19, 13, 9}) {
        for (int pattern : {kMysticPatternPlain, kMysticPatternSwirl}) {
            view.mysticPattern = pattern;
            setUp(size, kCountedStones);
            const auto [plain, numbered] = plainAndNumbered();
            for (const NumberedStone& s : kCountedStones) {
                SCOPED_TRACE(testing::Message() << size << " lines, pattern " << pattern << ", number "
                                                << s.number << " on a stone of "
                                                << (s.code == kDisplayMysticBlack ? "black" : "white"));
                const std::vector<QPoint> disc = discPixels(plain, size, s.point, s.code);
                ASSERT_GE(disc.size(), 20u) << "the picture has a disc of the owner's colour";
                int owner = 0, legibleInk = 0;
                for (QPoint at : disc) {
                    const QColor shown = numbered.pixelColor(at);
                    if (ownerColoured(shown, s.code))
                        ++owner;
                    else if (readsOnOwner(shown, s.code) && numbered.pixel(at) != plain.pixel(at))
                        ++legibleInk;
                }
                const int all = static_cast<int>(disc.size());
                EXPECT_GE(3 * owner, all) << owner << " of " << all << " in the owner's colour";
                EXPECT_GE(10 * (owner + legibleInk), 7 * all)
                    << owner << " in the owner's colour and " << legibleInk << " of legible ink of " << all;
                EXPECT_GE(legibleInk, 6) << "the number is there";
            }
        }
    }
}

struct LegibilityCase {
    int boardSize;
    double scale;
    int number;
    bool shown;
};

// Digits less than seven pixels tall on the screen are left out: every number on 19 and 13 lines
// at half the size, and the longer numbers, which shrink to fit their stone.
const LegibilityCase kLegibility[] = {
    {19, 1.0, 230, true},    {19, 1.0, 1230, true},     {19, 1.0, 12345, false},
    {19, 1.0, 1234567, false}, {19, 0.5, 7, false},     {19, 0.5, 230, false},
    {19, 2.0, 1234567, true}, {13, 1.0, 123456, true},  {13, 0.5, 60, false},
    {13, 2.0, 60, true},     {9, 1.0, 1234567, true},   {9, 0.5, 56, true},
    {9, 0.5, 1234567, false},
};

TEST_F(NumbersOnStonesTest, NumbersTooSmallToReadAtTheScaleShownAreLeftOut) {
    for (const LegibilityCase& c : kLegibility) {
        SCOPED_TRACE(testing::Message() << c.boardSize << " lines at " << c.scale << ", number " << c.number);
        view.resize((QSizeF(view.sizeHint()) * c.scale).toSize());
        ASSERT_DOUBLE_EQ(view.viewScale(), c.scale);
        // A black and a white stone beside a counted mystic stone, numbered alike.
        setUp(c.boardSize, {{{3, 3}, kBlack, c.number}, {{5, 3}, kWhite, c.number - 1},
                            {{7, 3}, kDisplayMysticBlack, c.number - 2}});
        const auto [plain, numbered] = plainAndNumbered();
        EXPECT_EQ(numbered != plain, c.shown);
    }
}

} // namespace
} // namespace quelda::test
