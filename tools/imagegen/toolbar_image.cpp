#include "tools/imagegen/toolbar_image.h"

#include "res/image_numbers.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace imagegen {
namespace {

const QColor kInk(24, 24, 28);
const QColor kTextInk(18, 52, 140);
const QColor kArrowInk(20, 110, 40);
const QColor kStoneRim(56, 56, 60);

// One button: the strip's painter, already moved and scaled to the button's logical 16 x 15
// pixels, and the strip itself for the parts drawn pixel by pixel.
struct Button {
    QPainter& painter;
    QImage& strip;
    int left;  // device pixels
    int scale;
};

// A filled shape with a one-pixel outline; corner points on .5 keep the outline crisp.
void outlined(Button& b, const QList<QPointF>& points, const QColor& fill, const QColor& line)
{
    QPainter& p = b.painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(line, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF(points));
    p.restore();
}

void filled(Button& b, const QList<QPointF>& points, const QColor& fill)
{
    QPainter& p = b.painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(QPolygonF(points));
    p.restore();
}

// Text in the program's font, centred in a box (logical pixels) and narrowed to fit it.
void fittedText(Button& b, const QRectF& box, const QString& text, double pixelSize, const QColor& colour)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(static_cast<int>(std::lround(pixelSize * b.scale)));
    font.setWeight(QFont::Bold);
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(text);
    const double squeeze = std::min(1.0, box.width() * b.scale / ink.width());
    QPainter& p = b.painter;
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(1.0 / b.scale, 1.0 / b.scale);  // set the text in device pixels so hinting fits the grid
    p.translate(box.center().x() * b.scale, box.center().y() * b.scale);
    p.scale(squeeze, 1.0);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPointF(-ink.center().x(), -ink.center().y()), text);
    p.restore();
}

// Letters three pixels wide and seven tall, for words that a font cannot set legibly in a
// 16-pixel button; rows from the top, '#' for ink.
const std::array<const char*, 7>* narrowGlyph(QChar letter)
{
    static const std::array<const char*, 7> p{"##.", "#.#", "#.#", "##.", "#..", "#..", "#.."};
    static const std::array<const char*, 7> a{".#.", "#.#", "#.#", "###", "#.#", "#.#", "#.#"};
    static const std::array<const char*, 7> s{".##", "#..", "#..", ".#.", "..#", "..#", "##."};
    static const std::array<const char*, 7> x{"#.#", "#.#", "#.#", ".#.", "#.#", "#.#", "#.#"};
    static const std::array<const char*, 7> u{"#.#", "#.#", "#.#", "#.#", "#.#", "#.#", "###"};
    switch (letter.unicode()) {
    case 'P': return &p;
    case 'A': return &a;
    case 'S': return &s;
    case 'X': return &x;
    case 'U': return &u;
    default: return nullptr;
    }
}

// A word in the narrow letters at one pixel per dot with one pixel between letters; at larger
// scales the program's font sets the word instead, as it is legible there.
void narrowWord(Button& b, const QString& word, QPoint topLeft, const QRectF& box, double pixelSize)
{
    if (b.scale > 1) {
        fittedText(b, box, word, pixelSize, kTextInk);
        return;
    }
    int x = topLeft.x();
    for (QChar letter : word) {
        const auto* glyph = narrowGlyph(letter);
        for (int row = 0; glyph && row < 7; ++row) {
            for (int column = 0; column < 3; ++column) {
                if ((*glyph)[static_cast<std::size_t>(row)][column] == '#')
                    b.painter.fillRect(x + column, topLeft.y() + row, 1, 1, kTextInk);
            }
        }
        x += 4;
    }
}

// A round stone drawn pixel by pixel with a dark rim and smooth edges; colourAt takes a point
// of the unit disc. The painter must have ended, so that what lies below is in the image
// (premultiplied ARGB).
void paintStone(Button& b, QPointF centre, double radius, const std::function<QColor(double, double)>& colourAt)
{
    constexpr int samples = 6;
    const double rimStart = 1 - 0.9 / radius;
    const int width = quelda::kToolbarButtonWidth * b.scale;
    for (int py = 0; py < b.strip.height(); ++py) {
        auto* row = reinterpret_cast<QRgb*>(b.strip.scanLine(py));
        for (int px = 0; px < width; ++px) {
            int inside = 0;
            double red = 0, green = 0, blue = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double x = ((px + (sx + 0.5) / samples) / b.scale - centre.x()) / radius;
                    const double y = ((py + (sy + 0.5) / samples) / b.scale - centre.y()) / radius;
                    const double r = std::sqrt(x * x + y * y);
                    if (r >= 1)
                        continue;
                    const QColor c = r >= rimStart ? kStoneRim : colourAt(x, y);
                    ++inside;
                    red += c.red();
                    green += c.green();
                    blue += c.blue();
                }
            }
            if (inside == 0)
                continue;
            const double alpha = static_cast<double>(inside) / (samples * samples);
            QRgb& dst = row[b.left + px];
            auto over = [&](double source, int below) {
                return static_cast<int>(std::lround(source / inside * alpha + below * (1 - alpha)));
            };
            dst = qRgba(over(red, qRed(dst)), over(green, qGreen(dst)), over(blue, qBlue(dst)),
                        static_cast<int>(std::lround(255 * alpha + qAlpha(dst) * (1 - alpha))));
        }
    }
}

// Light from the upper left on a small flat stone.
QColor shaded(int level, double x, double y)
{
    const double light = 1.0 + 0.16 * (-x - y) / std::numbers::sqrt2;
    const int v = std::clamp(static_cast<int>(std::lround(level * light + 14 * (1 - light))), 0, 255);
    return QColor(v, v, v);
}

void blankPage(Button& b)
{
    outlined(b, {{3.5, 0.5}, {9.5, 0.5}, {13.5, 4.5}, {13.5, 14.5}, {3.5, 14.5}}, Qt::white, kInk);
    outlined(b, {{9.5, 0.5}, {9.5, 4.5}, {13.5, 4.5}}, QColor(200, 200, 204), kInk);
}

void openFolder(Button& b)
{
    const QColor line(104, 66, 8);
    outlined(b, {{0.5, 2.5}, {5.5, 2.5}, {6.5, 3.5}, {12.5, 3.5}, {12.5, 13.5}, {0.5, 13.5}},
             QColor(214, 160, 40), line);
    outlined(b, {{0.5, 13.5}, {3.5, 6.5}, {15.5, 6.5}, {12.5, 13.5}}, QColor(250, 214, 104), line);
}

void floppyDisk(Button& b)
{
    const QColor dark(16, 24, 64);
    outlined(b, {{0.5, 0.5}, {13.5, 0.5}, {15.5, 2.5}, {15.5, 14.5}, {0.5, 14.5}}, QColor(44, 66, 150), dark);
    outlined(b, {{3.5, 0.5}, {11.5, 0.5}, {11.5, 5.5}, {3.5, 5.5}}, QColor(206, 208, 214), dark);
    b.painter.fillRect(QRectF(8, 1, 2, 4), QColor(44, 66, 150));
    outlined(b, {{2.5, 8.5}, {13.5, 8.5}, {13.5, 14.5}, {2.5, 14.5}}, Qt::white, dark);
    b.painter.fillRect(QRectF(4, 10, 8, 1), QColor(150, 160, 190));
    b.painter.fillRect(QRectF(4, 12, 8, 1), QColor(150, 160, 190));
}

// Triangles for stepping through the record, 11 pixels tall around the middle row.
void leftTriangle(Button& b, double tip)
{
    filled(b, {{tip + 6, 2}, {tip + 6, 13}, {tip, 7.5}}, kInk);
}

void rightTriangle(Button& b, double tip)
{
    filled(b, {{tip - 6, 2}, {tip - 6, 13}, {tip, 7.5}}, kInk);
}

void toStart(Button& b)
{
    b.painter.fillRect(QRectF(3, 2, 2, 11), kInk);
    leftTriangle(b, 6);
}

void backTen(Button& b)
{
    leftTriangle(b, 2);
    leftTriangle(b, 8);
}

void backOne(Button& b)
{
    leftTriangle(b, 5);
}

void forwardOne(Button& b)
{
    rightTriangle(b, 11);
}

void forwardTen(Button& b)
{
    rightTriangle(b, 8);
    rightTriangle(b, 14);
}

void toEnd(Button& b)
{
    rightTriangle(b, 10);
    b.painter.fillRect(QRectF(11, 2, 2, 11), kInk);
}

void text(Button& b, const QString& s, double size)
{
    fittedText(b, QRectF(0.5, 0, 15, 15), s, size, kTextInk);
}

void passUpToEight(Button& b)
{
    narrowWord(b, QStringLiteral("XU"), {1, 4}, QRectF(0, 0, 9, 15), 8.5);
    fittedText(b, QRectF(9, 0, 7, 15), QStringLiteral("8"), 13, kTextInk);
}

void swirledStone(Button& b)
{
    b.painter.end();
    paintStone(b, {8, 7.5}, 7.2, [](double x, double y) {
        const double a = std::atan2(y, x) + 2.4 * std::sqrt(x * x + y * y);
        const bool white = std::sin(a) > 0;
        return shaded(white ? 248 : 150, x, y);
    });
}

void halfBlackHalfWhite(Button& b)
{
    b.painter.end();
    paintStone(b, {8, 7.5}, 7.2, [](double x, double y) { return shaded(x < 0 ? 34 : 248, x, y); });
}

void arrowWithDots(Button& b)
{
    filled(b, {{0.5, 7.5}, {5.5, 2.5}, {5.5, 12.5}}, kArrowInk);
    b.painter.fillRect(QRectF(5, 6, 4, 3), kArrowInk);
    b.painter.save();
    b.painter.setRenderHint(QPainter::Antialiasing, true);
    b.painter.setPen(Qt::NoPen);
    b.painter.setBrush(kInk);
    b.painter.drawEllipse(QPointF(11, 7.5), 1.5, 1.5);
    b.painter.drawEllipse(QPointF(14.5, 7.5), 1.5, 1.5);
    b.painter.restore();
}

// A corner of a board with the count's marks: black's squares to the lower left, white's to the
// upper right, three pixels each, centred on the intersections.
void countedPoints(Button& b)
{
    QPainter& p = b.painter;
    const QColor line(70, 46, 18);
    p.fillRect(QRectF(0, 0, 16, 15), QColor(222, 176, 102));
    for (const int at : {3, 8, 13})
        p.fillRect(QRectF(at, 0, 1, 15), line);
    for (const int at : {2, 7, 12})
        p.fillRect(QRectF(0, at, 16, 1), line);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const bool black = column < row || (column == row && column != 2);
            p.fillRect(QRectF(2 + 5 * column, 1 + 5 * row, 3, 3),
                       black ? QColor(16, 16, 16) : QColor(252, 252, 252));
        }
    }
}

using ButtonPicture = std::function<void(Button&)>;

// In toolbar order.
const std::array<ButtonPicture, quelda::kToolbarButtonCount>& buttonPictures()
{
    static const std::array<ButtonPicture, quelda::kToolbarButtonCount> pictures{
        blankPage,
        openFolder,
        floppyDisk,
        toStart,
        backTen,
        backOne,
        forwardOne,
        forwardTen,
        toEnd,
        [](Button& b) { text(b, QStringLiteral("0"), 14); },
        [](Button& b) { text(b, QStringLiteral("1"), 14); },
        [](Button& b) { text(b, QStringLiteral("10"), 13); },
        [](Button& b) { text(b, QStringLiteral("N"), 14); },
        [](Button& b) { narrowWord(b, QStringLiteral("PASS"), {1, 4}, QRectF(0.5, 0, 15, 15), 10); },
        passUpToEight,
        swirledStone,
        halfBlackHalfWhite,
        arrowWithDots,
        [](Button& b) { text(b, QStringLiteral("RJ"), 12); },
        [](Button& b) { text(b, QStringLiteral("QJ"), 12); },
        countedPoints,
    };
    return pictures;
}

} // namespace

QImage drawToolbarStrip(int scale)
{
    const int width = quelda::kToolbarButtonWidth * scale;
    QImage strip(width * quelda::kToolbarButtonCount, quelda::kToolbarButtonHeight * scale,
                 QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    const auto& pictures = buttonPictures();
    for (int i = 0; i < quelda::kToolbarButtonCount; ++i) {
        QImage button(width, strip.height(), QImage::Format_ARGB32_Premultiplied);
        button.fill(Qt::transparent);
        QPainter painter(&button);
        painter.scale(scale, scale);
        Button b{painter, button, 0, scale};
        pictures[static_cast<std::size_t>(i)](b);
        if (painter.isActive())
            painter.end();
        QPainter onto(&strip);
        onto.drawImage(i * width, 0, button);
    }
    return strip.convertToFormat(QImage::Format_ARGB32);
}

} // namespace imagegen
