/*
 * Draws a stone's colour picture and its one-bit mask for a square cell by testing a grid of
 * points in each device pixel against the stone's disc. Both drawing functions take the disc from
 * stoneDiscFor and use the same coverage threshold, so the picture carries stone colour where the
 * mask is white. Colours come from stoneFaceAt in unit-disc coordinates and are averaged over the
 * covered part, then blended with the mean wood colour.
 */
#include "tools/imagegen/stone_images.h"

#include "tools/imagegen/stone_faces.h"
#include "tools/imagegen/wood.h"

#include <cmath>

namespace imagegen {
namespace {

// Six by six gives 36 points, so the 0.3 threshold below is first met at 11 points (0.306), not at
// 10 (0.278).
constexpr int kSamplesPerSide = 6;  // supersampling of each device pixel
// A pixel belongs to the mask when the disc covers at least this share of it; the stone
// picture blends the partly covered pixels with the wood, so the edge looks smooth on the board.
constexpr double kMaskCoverage = 0.3;

struct PixelSample {
    double coverage;  // share of the pixel inside the disc
    QColor colour;    // mean stone colour over the covered part
};

PixelSample samplePixel(StoneKind kind, const StoneDisc& disc, int scale, int px, int py)
{
    int inside = 0;
    double red = 0, green = 0, blue = 0;
    for (int sy = 0; sy < kSamplesPerSide; ++sy) {
        for (int sx = 0; sx < kSamplesPerSide; ++sx) {
            // Points sit in the middle of their sub-squares, and dividing by scale gives logical
            // pixels: at scale 2, px 3 and sx 0 give about 1.54.
            const double x = (px + (sx + 0.5) / kSamplesPerSide) / scale;
            const double y = (py + (sy + 0.5) / kSamplesPerSide) / scale;
            const double ux = (x - disc.centre) / disc.radius;
            const double uy = (y - disc.centre) / disc.radius;
            if (ux * ux + uy * uy >= 1)
                continue;
            ++inside;
            const QColor c = stoneFaceAt(kind, ux, uy);
            red += c.red();
            green += c.green();
            blue += c.blue();
        }
    }
    const double coverage = static_cast<double>(inside) / (kSamplesPerSide * kSamplesPerSide);
    // Leaves before the means below would divide by zero; the caller tests coverage first and does
    // not read this colour.
    if (inside == 0)
        return {0, QColor()};
    return {coverage, QColor(static_cast<int>(std::lround(red / inside)),
                             static_cast<int>(std::lround(green / inside)),
                             static_cast<int>(std::lround(blue / inside)))};
}

// Must keep the grid and the strict inside test of samplePixel, or mask and picture would part at
// the rim.
double coverageOf(const StoneDisc& disc, int scale, int px, int py)
{
    int inside = 0;
    for (int sy = 0; sy < kSamplesPerSide; ++sy) {
        for (int sx = 0; sx < kSamplesPerSide; ++sx) {
            const double x = (px + (sx + 0.5) / kSamplesPerSide) / scale - disc.centre;
            const double y = (py + (sy + 0.5) / kSamplesPerSide) / scale - disc.centre;
            if (x * x + y * y < disc.radius * disc.radius)
                ++inside;
        }
    }
    return static_cast<double>(inside) / (kSamplesPerSide * kSamplesPerSide);
}

} // namespace

StoneDisc stoneDiscFor(int pitch)
{
    // Integer division keeps the centre on a half pixel: pitch 30 and 31 both give centre 15.5 and
    // radius 14.5, a disc from 1 to 30.
    const int half = pitch / 2;
    return {half + 0.5, half - 0.5};
}

QImage drawStoneMask(int pitch, int scale)
{
    const StoneDisc disc = stoneDiscFor(pitch);
    const int side = pitch * scale;
    QImage mask(side, side, QImage::Format_Mono);
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mask.fill(0);  // also clears the padding bits at the end of each row, which PNG keeps
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px)
            mask.setPixel(px, py, coverageOf(disc, scale, px, py) >= kMaskCoverage ? 1 : 0);
    }
    return mask;
}

QImage drawStoneImage(StoneKind kind, int pitch, int scale)
{
    const StoneDisc disc = stoneDiscFor(pitch);
    const int side = pitch * scale;
    const QImage::Format format =
        kind == StoneKind::Textured ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    QImage image(side, side, format);
    const QColor wood = woodMeanColour();
    for (int py = 0; py < side; ++py) {
        // Both formats hold 32 bits a pixel, so one QRgb row pointer serves either.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(py));
        for (int px = 0; px < side; ++px) {
            const PixelSample sample = samplePixel(kind, disc, scale, px, py);
            if (sample.coverage < kMaskCoverage) {
                row[px] = wood.rgb();
                continue;
            }
            // At coverage 0.5, a stone channel of 200 over wood of 100 becomes 150.
            const double c = sample.coverage;
            auto mix = [c](int stone, int board) {
                return static_cast<int>(std::lround(stone * c + board * (1 - c)));
            };
            row[px] = qRgb(mix(sample.colour.red(), wood.red()), mix(sample.colour.green(), wood.green()),
                           mix(sample.colour.blue(), wood.blue()));
        }
    }
    return image;
}

} // namespace imagegen
