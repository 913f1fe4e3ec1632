/*
 * Paints a board in layers, each over the one before: wood with lightened bands, grid and frame,
 * star points, labels. BoardLayout holds the geometry in logical pixels, and the painting
 * functions use the scale to get to device pixels, so that both resolutions show the same picture.
 * The wood is written straight into the scan lines; the other layers share one QPainter.
 */
#include "tools/imagegen/board_image.h"

#include "tools/imagegen/wood.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace imagegen {
namespace {

const QColor kLineColour(38, 26, 14);
const QColor kLabelColour(58, 36, 16);
constexpr int kFrameWidth = 3;  // logical pixels, centred on the outer lines

// Lines are numbered from 1, and line k lies at k * pitch. With 19 lines and a pitch of 30, half
// is 15: the cells cover [15, 585) and the grid [30, 571).
struct BoardLayout {
    int lines;
    int pitch;
    int half;
    int centreLine() const { return (lines + 1) / 2; }
    // The cells of the points cover [cellStart, cellEnd) in both directions.
    int cellStart() const { return pitch - half; }
    int cellEnd() const { return lines * pitch + pitch - half; }
    // The grid covers [gridStart, gridEnd) in both directions.
    int gridStart() const { return pitch; }
    // The extra pixel is the last line itself.
    int gridEnd() const { return lines * pitch + 1; }
};

// How much lighter the wood is at a distance from the nearest banded line (0 on no band).
double bandLightening(double distance, double pitch)
{
    const double width = 0.32 * pitch;
    if (distance >= width)
        return 0;
    // Half a cosine wave: 0.17 on the line, 0.085 at half the width and 0 at the full width, so
    // the band fades out without an edge.
    return 0.17 * (0.5 + 0.5 * std::cos(std::numbers::pi * distance / width));
}

// Distance from a coordinate to the nearest line counted in threes from the centre line.
double distanceToBand(double v, const BoardLayout& layout)
{
    double best = 1e9;
    // Starting at the remainder makes the steps of three hit the centre line: with 19 lines the
    // centre is 10, and k runs 1, 4, 7, 10 and on to 19. A centre divisible by three starts at 0,
    // which is no line and is skipped.
    for (int k = layout.centreLine() % 3; k <= layout.lines; k += 3) {
        if (k < 1)
            continue;
        // The added half is the middle of the one-pixel line.
        best = std::min(best, std::abs(v - (k * layout.pitch + 0.5)));
    }
    return best;
}

void paintWood(QImage& image, const BoardLayout& layout, int scale)
{
    for (int py = 0; py < image.height(); ++py) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(py));
        // Sampling the pixel's middle in logical units gives both scales the same grain.
        const double y = (py + 0.5) / scale;
        const bool yInside = y >= layout.gridStart() && y < layout.gridEnd();
        const double yBand = distanceToBand(y, layout);
        for (int px = 0; px < image.width(); ++px) {
            const double x = (px + 0.5) / scale;
            QColor c = woodAt(x, y);
            const bool xInside = x >= layout.gridStart() && x < layout.gridEnd();
            if (xInside && yInside) {
                // The larger value counts, so a crossing is no lighter than the stronger of its
                // two bands.
                const double lighten = std::max(bandLightening(distanceToBand(x, layout), layout.pitch),
                                                bandLightening(yBand, layout.pitch));
                c = QColor(c.red() + static_cast<int>((255 - c.red()) * lighten),
                           c.green() + static_cast<int>((255 - c.green()) * lighten),
                           c.blue() + static_cast<int>((255 - c.blue()) * lighten));
            }
            row[px] = c.rgb();
        }
    }
}

// Grid lines are solid pixel columns and rows without smoothing: line k covers logical pixel
// k·pitch, which is device pixels scale·k·pitch to scale·k·pitch + scale − 1.
void paintGrid(QPainter& painter, const BoardLayout& layout, int scale)
{
    const int first = layout.pitch;
    const int last = layout.lines * layout.pitch;
    for (int k = 1; k <= layout.lines; ++k) {
        const int at = k * layout.pitch;
        painter.fillRect(scale * at, scale * first, scale, scale * (last - first + 1), kLineColour);
        painter.fillRect(scale * first, scale * at, scale * (last - first + 1), scale, kLineColour);
    }
    // Heavy frame over the outer lines.
    const int f0 = first - kFrameWidth / 2;
    const int f1 = last - kFrameWidth / 2;
    // The span runs over both outer lines and closes the corners. With 19 lines and a pitch of 30,
    // the strips cover pixels 29 to 31 and 569 to 571, and the span is 543.
    const int span = last - first + kFrameWidth;
    painter.fillRect(scale * f0, scale * f0, scale * kFrameWidth, scale * span, kLineColour);
    painter.fillRect(scale * f1, scale * f0, scale * kFrameWidth, scale * span, kLineColour);
    painter.fillRect(scale * f0, scale * f0, scale * span, scale * kFrameWidth, kLineColour);
    painter.fillRect(scale * f0, scale * f1, scale * span, scale * kFrameWidth, kLineColour);
}

std::vector<int> starLines(int lines)
{
    switch (lines) {
    case 19: return {4, 10, 16};
    case 13: return {4, 7, 10};
    // Any other size gets the centre point alone.
    default: return {(lines + 1) / 2};
    }
}

void paintStarPoints(QPainter& painter, const BoardLayout& layout, int scale)
{
    const double radius = 1.6 + 0.045 * layout.pitch;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kLineColour);
    // Coordinates are logical from here on; restore() has to undo this, since the labels are
    // placed in device pixels.
    painter.scale(scale, scale);
    const std::vector<int> star = starLines(layout.lines);
    for (int column : star) {
        for (int row : star) {
            const QPointF centre(column * layout.pitch + 0.5, row * layout.pitch + 0.5);
            painter.drawEllipse(centre, radius, radius);
        }
    }
    painter.restore();
}

// The label of line k: "O" on the centre line, letters on one side and numerals on the other.
struct LineLabel {
    QString text;
    bool bold;
};

LineLabel labelOf(int k, const BoardLayout& layout, bool lettersBelowCentre)
{
    // Nine characters suffice for 19 lines, where the outer lines are nine steps from the centre.
    static const QString letters = QStringLiteral("ABCDEFGHI");
    static const QString numerals = QStringLiteral("一二三四五六七八九");
    const int offset = k - layout.centreLine();
    if (offset == 0)
        return {QStringLiteral("O"), true};
    const int steps = std::abs(offset);
    // Letters stand before the centre unless lettersBelowCentre swaps the sides. With 19 lines, k
    // = 7 is three steps before the centre: a bold C for a column, a bold 三 for a row.
    const bool letter = (offset < 0) != lettersBelowCentre;
    const QString& alphabet = letter ? letters : numerals;
    return {alphabet.mid(steps - 1, 1), steps % 3 == 0};
}

void drawCentred(QPainter& painter, const QString& text, const QFont& font, QPointF centre)
{
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // The rectangle is relative to the text's origin on the baseline. Subtracting its centre puts
    // the visible ink in the middle, not the font's line box.
    const QRectF ink = metrics.tightBoundingRect(text);
    painter.drawText(QPointF(centre.x() - ink.center().x(), centre.y() - ink.center().y()), text);
}

void paintLabels(QPainter& painter, const BoardLayout& layout, int scale)
{
    const int topEnd = layout.cellStart();
    const int bottomStart = layout.cellEnd();
    // The narrower margin sets the text size for all four sides. The 600 here and below is the
    // picture's logical side and must agree with kBoardImageSide. A margin of 15 gives 11 pixels
    // at scale 1 and 22 at scale 2.
    const double margin = std::min(topEnd, 600 - bottomStart);
    const int pixelSize = static_cast<int>(std::lround(0.72 * margin * scale));

    QFont regular(QStringLiteral("Noto Sans CJK SC"));
    regular.setPixelSize(pixelSize);
    regular.setHintingPreference(QFont::PreferFullHinting);
    QFont bold = regular;
    bold.setWeight(QFont::Bold);

    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(kLabelColour);
    const double nearCentre = topEnd / 2.0 * scale;
    const double farCentre = (bottomStart + 600) / 2.0 * scale;
    for (int k = 1; k <= layout.lines; ++k) {
        const double along = (k * layout.pitch + 0.5) * scale;
        // Columns: letters towards the left edge, numerals towards the right.
        const LineLabel column = labelOf(k, layout, false);
        const QFont& columnFont = column.bold ? bold : regular;
        drawCentred(painter, column.text, columnFont, QPointF(along, nearCentre));
        drawCentred(painter, column.text, columnFont, QPointF(along, farCentre));
        // Rows: numerals upwards from the centre, letters downwards.
        const LineLabel row = labelOf(k, layout, true);
        const QFont& rowFont = row.bold ? bold : regular;
        drawCentred(painter, row.text, rowFont, QPointF(nearCentre, along));
        drawCentred(painter, row.text, rowFont, QPointF(farCentre, along));
    }
    painter.restore();
}

} // namespace

QImage drawBoardImage(const quelda::BoardImageSet& set, int scale)
{
    const BoardLayout layout{set.boardSize, set.pitch, set.pitch / 2};
    QImage image(quelda::kBoardImageSide * scale, quelda::kBoardImageSide * scale, QImage::Format_RGB32);
    paintWood(image, layout, scale);
    QPainter painter(&image);
    paintGrid(painter, layout, scale);
    paintStarPoints(painter, layout, scale);
    paintLabels(painter, layout, scale);
    // The painter has to let go of the image before it is returned.
    painter.end();
    return image;
}

} // namespace imagegen
