// The compiled-in pictures: every number loads at both scales with the size and format the
// board drawing relies on, masks are clean discs inside their cells, and grid lines sit exactly
// on the pixels the click geometry assumes.

#include "res/image_numbers.h"
#include "res/resource_images.h"

#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quelda {
namespace {

// Whole scales keep the pixel arithmetic below exact, since pitches and line positions are
// multiplied by them as integers.
constexpr int kScales[] = {1, 2};

QImage load(int number, int scale)
{
    return resourceImage(number, scale);
}

std::string where(int number, int scale)
{
    return "picture " + std::to_string(number) + " at " + std::to_string(scale) + "x";
}

// The weighted grey runs from 0 to 255. The grid test takes values below 90 as line and above 150
// as wood, so a blurred line with greys in between fails.
int lightness(QRgb c)
{
    return qGray(c);
}

TEST(ResourceImages, EveryNumberedPictureHasItsSizeAndFormatAtBothScales)
{
    for (const BoardImageSet& set : kBoardImageSets) {
        for (int scale : kScales) {
            const QImage board = load(set.board, scale);
            // This trace stays in force until the end of the loop body, so the mask checks, which
            // concern another picture, stream their own number and scale.
            SCOPED_TRACE(where(set.board, scale));
            ASSERT_FALSE(board.isNull());
            EXPECT_EQ(board.size(), QSize(600, 600) * scale);
            EXPECT_EQ(board.format(), QImage::Format_RGB32);
            // The logical size is the pixel size divided by the device pixel ratio. At 2x the 1200
            // pixels give 600 only if the image also carries a ratio of 2.
            EXPECT_EQ(board.deviceIndependentSize(), QSizeF(600, 600));

            const QImage mask = load(set.mask, scale);
            ASSERT_FALSE(mask.isNull()) << where(set.mask, scale);
            EXPECT_EQ(mask.size(), QSize(set.pitch, set.pitch) * scale) << where(set.mask, scale);
            EXPECT_EQ(mask.depth(), 1) << where(set.mask, scale);

            for (int number : stoneImageNumbers(set)) {
                SCOPED_TRACE(where(number, scale));
                const QImage stone = load(number, scale);
                ASSERT_FALSE(stone.isNull());
                EXPECT_EQ(stone.size(), QSize(set.pitch, set.pitch) * scale);
                EXPECT_EQ(stone.deviceIndependentSize(), QSizeF(set.pitch, set.pitch));
                EXPECT_EQ(stone.format(), number == set.textured ? QImage::Format_ARGB32 : QImage::Format_RGB32);
                // Outside the disc the pictures show wood, which only the mask removes.
                const QRgb corner = stone.pixel(0, 0);
                EXPECT_GT(qRed(corner), 150);
                // Brightness alone would let a light grey through: (200, 200, 200) passes the
                // check on red but fails here, because wood needs red well above blue.
                EXPECT_GT(qRed(corner), qBlue(corner) + 40);
                // Even the ARGB32 picture is opaque in its corner, so its alpha channel cannot
                // stand in for the mask.
                EXPECT_EQ(qAlpha(corner), 255);
            }
        }
    }
}

TEST(ResourceImages, OneTimesPicturesAreTheDefaultAndUnknownNumbersGiveNothing)
{
    const QImage board = resourceImage(130);
    EXPECT_EQ(board.size(), QSize(600, 600));
    EXPECT_EQ(board.devicePixelRatio(), 1.0);
    EXPECT_EQ(resourceImage(143, 2.0).devicePixelRatio(), 2.0);
    // A fractional scale gets the 2x picture, and the ratio reported is that of the picture and
    // not the 1.25 asked for.
    EXPECT_EQ(resourceImage(143, 1.25).devicePixelRatio(), 2.0);
    EXPECT_TRUE(resourceImage(131).size() == QSize(30, 30));
    EXPECT_TRUE(resourceImage(0).isNull());
    EXPECT_TRUE(resourceImage(141, 2.0).isNull());
}

// Pixel i mirrored through the middle of the intersection pixel, which is the middle of the
// disc; -1 when the mirror lies outside the picture.
int mirrored(int i, int half, int scale, int side)
{
    // With half 15 and scale 2 the intersection covers pixels 30 and 31 and m is 61 - i, so 30 and
    // 31 swap. Pixel 0 maps to 61, outside a side of 60, and gives -1.
    const int m = 2 * scale * half + scale - 1 - i;
    return m < side ? m : -1;
}

TEST(ResourceImages, MasksAreTwoValuedDiscsCentredOnTheIntersectionInsideTheCell)
{
    for (const BoardImageSet& set : kBoardImageSets) {
        for (int scale : kScales) {
            SCOPED_TRACE(where(set.mask, scale));
            // In RGB32 each pixel reads back with alpha 255, as qRgb builds it, so whole values
            // can be compared.
            const QImage mask = load(set.mask, scale).convertToFormat(QImage::Format_RGB32);
            const int side = mask.width();
            const int half = set.pitch / 2;
            // The half moves from the intersection pixel's edge to its middle: half 15 gives 15.5
            // at 1x and 31 at 2x.
            const double centre = scale * (half + 0.5);
            const double radius = scale * half;
            int white = 0;
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    const QRgb v = mask.pixel(x, y);
                    ASSERT_TRUE(v == qRgb(0, 0, 0) || v == qRgb(255, 255, 255)) << x << "," << y;
                    const bool on = v == qRgb(255, 255, 255);
                    white += on;
                    if (on) {
                        // Distances are taken from pixel middles. At 1x with half 15, column 0
                        // lies at least 15 from the centre, which is not below the radius, so it
                        // must stay black.
                        EXPECT_LT(std::hypot(x + 0.5 - centre, y + 0.5 - centre), radius) << x << "," << y;
                    }
                    const int mx = mirrored(x, half, scale, side);
                    const int my = mirrored(y, half, scale, side);
                    // A pixel whose mirror falls outside the picture counts as mirrored by black,
                    // so it must be black itself.
                    const bool mirrorOn = mx >= 0 && my >= 0 && mask.pixel(mx, my) == qRgb(255, 255, 255);
                    EXPECT_EQ(on, mirrorOn) << x << "," << y;
                }
            }
            // Corners stay black, the intersection itself is covered and the disc nearly fills
            // the cell, as a stone does.
            EXPECT_EQ(mask.pixel(0, 0), qRgb(0, 0, 0));
            EXPECT_EQ(mask.pixel(side - 1, side - 1), qRgb(0, 0, 0));
            EXPECT_EQ(mask.pixel(scale * half, scale * half), qRgb(255, 255, 255));
            // The share of the ideal circle's area that is white: for radius 15 that area is about
            // 706.9, so between 601 and 706 white pixels pass.
            const double fill = white / (M_PI * radius * radius);
            EXPECT_GT(fill, 0.85);
            EXPECT_LE(fill, 1.0);
        }
    }
}

TEST(ResourceImages, GridLinesAreOneLogicalPixelOnMultiplesOfThePitch)
{
    for (const BoardImageSet& set : kBoardImageSets) {
        for (int scale : kScales) {
            SCOPED_TRACE(where(set.board, scale));
            const QImage board = load(set.board, scale);
            const int p = set.pitch;
            const int n = set.boardSize;
            // Half way between two rows and two columns nothing but wood lies across the lines.
            for (int between : {p + p / 2, (n - 1) * p + p / 2}) {
                const int across = scale * between;
                for (int k = 1; k <= n; ++k) {
                    for (int d = 0; d < scale; ++d) {
                        // Line k covers as many pixels as the scale: for k = 3, pitch 30 and scale
                        // 2 these are 180 and 181.
                        const int on = scale * k * p + d;
                        EXPECT_LT(lightness(board.pixel(on, across)), 90) << "column line " << k;
                        EXPECT_LT(lightness(board.pixel(across, on)), 90) << "row line " << k;
                    }
                    if (k == 1 || k == n)
                        continue;  // the heavy frame is wider
                    // The nearest pixels on either side of the line, 179 and 182 in the same
                    // example, must already be wood.
                    for (int beside : {scale * k * p - 1, scale * (k * p + 1)}) {
                        EXPECT_GT(lightness(board.pixel(beside, across)), 150) << "beside column line " << k;
                        EXPECT_GT(lightness(board.pixel(across, beside)), 150) << "beside row line " << k;
                    }
                }
            }
            // Outside the outer lines there is no grid: the last line is the frame.
            const int outside = scale * (n * p + 3);
            EXPECT_GT(lightness(board.pixel(outside, scale * (p + p / 2))), 150);
        }
    }
}

TEST(ResourceImages, ToolbarStripAndApplicationIcon)
{
    const QImage strip = toolbarStrip();
    EXPECT_EQ(strip.size(), QSize(336, 15));
    EXPECT_TRUE(strip.hasAlphaChannel());
    EXPECT_EQ(toolbarStrip(2.0).size(), QSize(672, 30));
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        const QIcon icon = toolbarIcon(i);
        ASSERT_FALSE(icon.isNull()) << i;
        const QImage button = icon.pixmap(QSize(16, 15)).toImage();
        EXPECT_EQ(button.size(), QSize(16, 15)) << i;
        // Counts pixels more than half opaque, so a blank or nearly transparent button fails.
        int inked = 0;
        for (int y = 0; y < button.height(); ++y) {
            for (int x = 0; x < button.width(); ++x)
                inked += qAlpha(button.pixel(x, y)) > 128;
        }
        EXPECT_GT(inked, 10) << "button " << i << " is empty";
    }
    // Valid indices end one below the count, so the count itself must give a null icon.
    EXPECT_TRUE(toolbarIcon(kToolbarButtonCount).isNull());
    const QIcon app = applicationIcon();
    EXPECT_FALSE(app.isNull());
    // QIcon may return a pixmap smaller than requested but does not enlarge one, so this size
    // shows that a large enough picture is present.
    EXPECT_EQ(app.pixmap(QSize(256, 256)).size(), QSize(256, 256));
    EXPECT_EQ(app.pixmap(QSize(32, 32)).size(), QSize(32, 32));
}

} // namespace
} // namespace quelda
