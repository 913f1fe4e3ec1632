/*
 * Computes the icon sample by sample, without a painter. drawApplicationIcon() spreads sample
 * points over each pixel, drops those outside the rounded outline and averages the colours
 * boardAt() gives for the rest. Positions are fractions of the icon's side, so one layout serves
 * all sizes; the size only enters through snapping and the least line widths.
 */
#include "tools/imagegen/app_icon.h"

#include "tools/imagegen/stone_faces.h"
#include "tools/imagegen/wood.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace imagegen {
namespace {

// Layout on the unit square: the corner lines, the stones and the rounded outline.
constexpr std::array<double, 3> kLines{0.18, 0.5, 0.82};
constexpr double kStoneRadius = 0.152;
constexpr double kCornerRadius = 0.16;

struct IconStone {
    double x, y;
    StoneKind kind;
};
constexpr std::array<IconStone, 3> kStones{{
    {0.5, 0.5, StoneKind::Black},
    {0.82, 0.5, StoneKind::White},
    {0.5, 0.82, StoneKind::Swirl},
}};

const QColor kLine(38, 26, 14);

// Clamping finds the nearest point of the inner square, whose distance is compared with the
// radius. The corner (0, 0) clamps to (0.16, 0.16) and gives 0.0512 against 0.0256, so it is
// outside.
bool insideRoundedSquare(double x, double y)
{
    const double cx = std::clamp(x, kCornerRadius, 1 - kCornerRadius);
    const double cy = std::clamp(y, kCornerRadius, 1 - kCornerRadius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= kCornerRadius * kCornerRadius;
}

// Moves a position to the middle of a pixel, so that thin lines stay sharp on small icons.
double snapped(double v, int size)
{
    // At size 32, 0.18 falls into pixel 5 (5.76) and becomes 5.5 / 32 = 0.171875.
    return (std::floor(v * size) + 0.5) / size;
}

// The first match wins: a stone, then the frame or a line, then wood with shadow. Stones therefore
// hide the lines under them.
QColor boardAt(double x, double y, int size)
{
    const double pixel = 1.0 / size;
    // A line is never thinner than a pixel: at size 32 it is 1/32 wide, at size 256 it is 0.012,
    // about three pixels.
    const double line = std::max(pixel, 0.012);
    const double frame = std::max(1.6 * pixel, 0.03);
    for (const IconStone& s : kStones) {
        const double ux = (x - snapped(s.x, size)) / kStoneRadius;
        const double uy = (y - snapped(s.y, size)) / kStoneRadius;
        if (ux * ux + uy * uy < 1)
            return stoneFaceAt(s.kind, ux, uy);
    }
    const double first = snapped(kLines.front(), size);
    // The frame closes the corner at the top and at the left; lines run on to the edges.
    const bool onFrame = (std::abs(x - first) < frame / 2 && y > first - frame / 2)
                         || (std::abs(y - first) < frame / 2 && x > first - frame / 2);
    bool onLine = false;
    for (double unsnapped : kLines) {
        const double l = snapped(unsnapped, size);
        onLine = onLine || (std::abs(x - l) < line / 2 && y > first) || (std::abs(y - l) < line / 2 && x > first);
    }
    if (onFrame || onLine)
        return kLine;
    // The same 300-unit stretch of wood is sampled at every size, so the grain keeps its place in
    // the picture.
    QColor wood = woodAt(x * 300 + 40, y * 300 + 40);
    // A soft shadow to the lower right of every stone.
    double shade = 0;
    for (const IconStone& s : kStones) {
        const double dx = x - s.x - 0.025;
        const double dy = y - s.y - 0.03;
        const double d = std::sqrt(dx * dx + dy * dy) / kStoneRadius;
        // The shade is 0.2 * 1.6 = 0.32 up to d = 0.95 and fades to nothing at 1.15. Taking the
        // largest keeps overlapping shadows from adding up.
        shade = std::max(shade, std::clamp(1.15 - d, 0.0, 0.2) * 1.6);
    }
    return QColor::fromRgbF(wood.redF() * (1 - shade), wood.greenF() * (1 - shade), wood.blueF() * (1 - shade));
}

} // namespace

QImage drawApplicationIcon(int size)
{
    constexpr int samples = 5;
    QImage icon(size, size, QImage::Format_ARGB32);
    for (int py = 0; py < size; ++py) {
        auto* row = reinterpret_cast<QRgb*>(icon.scanLine(py));
        for (int px = 0; px < size; ++px) {
            int inside = 0;
            double red = 0, green = 0, blue = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double x = (px + (sx + 0.5) / samples) / size;
                    const double y = (py + (sy + 0.5) / samples) / size;
                    if (!insideRoundedSquare(x, y))
                        continue;
                    const QColor c = boardAt(x, y, size);
                    ++inside;
                    red += c.red();
                    green += c.green();
                    blue += c.blue();
                }
            }
            if (inside == 0) {
                row[px] = qRgba(0, 0, 0, 0);
                continue;
            }
            // The colour is the mean of the inside samples alone, and alpha carries the coverage,
            // as Format_ARGB32 is not premultiplied: 10 of 25 samples inside give alpha 102.
            row[px] = qRgba(static_cast<int>(std::lround(red / inside)), static_cast<int>(std::lround(green / inside)),
                            static_cast<int>(std::lround(blue / inside)),
                            static_cast<int>(std::lround(255.0 * inside / (samples * samples))));
        }
    }
    return icon;
}

} // namespace imagegen
