#include "view/text_drawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <unordered_map>

#include "play/board_geometry.h"
#include "view/board_drawing.h"
#include "view/number_ink.h"

namespace quelda {

namespace {

constexpr int kStatusPixelSize = 16;
// Digits less tall than this on the screen are a blur: such numbers are left out.
constexpr qreal kLeastLegibleDigitHeight = 7.0;

// Text is placed by its top-left corner; the box only has to be large enough not to clip.
constexpr int kTextBox = 1000;

void drawTextAt(QPainter& painter, int x, int y, const QString& text) {
    painter.drawText(QRect(x, y, kTextBox, kTextBox), Qt::AlignLeft | Qt::AlignTop, text);
}

// Pixel size of the move numbers: one- and two-digit numbers fit inside the stone.
int numberPixelSize(int boardSize) {
    if (boardSize == 19) return 12;
    if (boardSize == 13) return 18;
    return 26;
}

// How wide a number may be: the stone less a little room either side and the shadow's pixel.
int numberWidthAtMost(int boardSize) { return geometryFor(boardSize).pitch - 6; }

// Where the digits' ink lies relative to a text's top-left corner, measured once per paint.
// Digits share one advance and one height in the view's font, so the number of digits is all
// that a number's place depends on.
struct DigitMetrics {
    qreal advance;      // of one digit
    qreal inkMiddleY;   // middle of the digits' ink below the text's top
    qreal inkHeight;    // of the digits' ink, in picture pixels
};

DigitMetrics digitMetrics(const QFont& font) {
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(QStringLiteral("0123456789"));
    return {metrics.horizontalAdvance(QLatin1Char('0')), metrics.ascent() + ink.center().y(), ink.height()};
}

bool legibleAt(const DigitMetrics& digits, qreal pixelRatio) {
    return digits.inkHeight * pixelRatio >= kLeastLegibleDigitHeight;
}

// Laying out the text is most of a repaint with every move numbered, and each number is drawn
// twice: the layout of a number is kept (QStaticText lays out again by itself when the font
// differs from the one it was laid out with).
const QStaticText& numberText(int number) {
    // A board shows at most 361 numbers at a time; the bound keeps a walk through a long record
    // from keeping every number it ever showed.
    constexpr size_t kMostKept = 2048;
    static std::unordered_map<int, QStaticText> laidOut;
    if (laidOut.size() >= kMostKept && !laidOut.contains(number)) laidOut.clear();
    auto [it, added] = laidOut.try_emplace(number, QString::number(number));
    if (added) it->second.setPerformanceHint(QStaticText::AggressiveCaching);
    return it->second;
}

struct NumberPlace {
    int x;
    int y;
};

// Top-left corner of the number's shadow. The number lies one pixel up and to the left of it;
// the two together are centred on the middle of the point's pixel (p·column + ½, p·row + ½).
NumberPlace numberShadowPlace(int boardSize, MovePoint point, int number,
                              const DigitMetrics& digits) {
    const int pitch = geometryFor(boardSize).pitch;
    const qreal width = digits.advance * QString::number(number).size();
    return {qRound(pitch * point.column + 1 - width / 2),
            qRound(pitch * point.row + 1 - digits.inkMiddleY)};
}

// The font and digit metrics of each length of number, made when first needed in a paint.
class NumberFonts {
public:
    NumberFonts(int boardSize, qreal pixelRatio) : boardSize_(boardSize), pixelRatio_(pixelRatio) {}
    qreal pixelRatio() const { return pixelRatio_; }
    // Sets the painter's font for a number of `length` digits; returns its metrics.
    const DigitMetrics& use(QPainter& painter, int length) {
        const size_t i = static_cast<size_t>(std::clamp(length, 1, kLongest));
        if (!fonts_[i]) {
            const QFont font = moveNumberFont(boardSize_, static_cast<int>(i));
            fonts_[i].emplace(font, digitMetrics(font));
        }
        if (current_ != i) {
            painter.setFont(fonts_[i]->first);
            current_ = i;
        }
        return fonts_[i]->second;
    }

private:
    static constexpr int kLongest = 10;   // a 32-bit move number has at most ten digits
    int boardSize_;
    qreal pixelRatio_;   // device pixels per picture pixel
    size_t current_ = 0;
    std::array<std::optional<std::pair<QFont, DigitMetrics>>, kLongest + 1> fonts_;
};

void drawMoveNumber(QPainter& painter, const GameModel& game, int number, MovePoint point,
                    NumberFonts& fonts) {
    if (!game.isBoardPoint(point)) return;   // passes lie beyond the board
    if (game.displayBoard().at(point) == kEmpty) return;
    const DigitMetrics& digits = fonts.use(painter, static_cast<int>(QString::number(number).size()));
    // The stone's own picture says more than a blur would.
    if (!legibleAt(digits, fonts.pixelRatio())) return;
    const NumberPlace shadow = numberShadowPlace(game.boardSize(), point, number, digits);
    const QStaticText& text = numberText(number);
    const NumberInk ink = numberInk(game.displayBoard().at(point), number);
    painter.setPen(ink.surround);
    if (ink.outlined) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0) painter.drawStaticText(shadow.x - 1 + dx, shadow.y - 1 + dy, text);
    } else {
        painter.drawStaticText(shadow.x, shadow.y, text);
    }
    painter.setPen(ink.text);
    painter.drawStaticText(shadow.x - 1, shadow.y - 1, text);
}

// The newest `span` moves, newest first; a point keeps the first (newest) number it gets.
void drawRecentNumbers(QPainter& painter, const GameModel& game, int span,
                       NumberedPoints& numberedPoints, NumberFonts& digits) {
    for (auto& column : numberedPoints) column.fill(0);
    const int onBoard = std::min<int>(game.moveCount(), static_cast<int>(game.moveList().size()));
    for (int k = 0; k < std::min(onBoard, span); ++k) {
        const int number = game.moveCount() - k;
        const MovePoint point = game.moveList()[number - 1];
        const bool inGrid = BoardPlane::inGrid(point.column, point.row);
        if (inGrid && numberedPoints[point.column][point.row] == 0)
            drawMoveNumber(painter, game, number, point, digits);
        if (inGrid) numberedPoints[point.column][point.row] = 1;
    }
}

} // namespace

QFont moveNumberFont(int boardSize, int digits) {
    const int largest = numberPixelSize(boardSize);
    QFont font = viewFont(largest);
    const qreal width = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')) * std::max(digits, 1);
    // Text scales with its pixel size, so the size that fits follows from the width at the largest.
    const int fitting = static_cast<int>(std::floor(largest * numberWidthAtMost(boardSize) / width));
    if (fitting < largest) font.setPixelSize(std::max(fitting, 1));
    return font;
}

QFont viewFont(int pixelSize) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

QString statusText(const GameModel& game) {
    if (game.moveCount() < 1) return {};
    const std::string& code = game.lastMoveCode();
    const char first = code.size() > 0 ? code[0] : ' ';
    const char second = code.size() > 1 ? code[1] : ' ';
    return QString::fromStdString(game.lastMoveLabel()) +
           QString::asprintf("%d.%c%c", game.moveCount(), first, second);
}

void drawStatusLine(QPainter& painter, const GameModel& game) {
    if (game.moveCount() < 1) return;
    painter.save();
    painter.setFont(viewFont(kStatusPixelSize));
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    // The widest status text there can be, in white, clears what an earlier text left.
    const QString blanking =
        QString::fromStdString(game.lastMoveLabel()) + QString::asprintf("%d.%d%d", 361, -11, -11);
    painter.setPen(Qt::white);
    drawTextAt(painter, kStatusLineX, kStatusLineY, blanking);
    painter.setPen(Qt::black);
    drawTextAt(painter, kStatusLineX, kStatusLineY, statusText(game));
    // Kept on purpose: the banner is written white on white, so it shows as a blank band.
    painter.setPen(Qt::white);
    drawTextAt(painter, kBannerX, kStatusLineY, QString::fromUtf8(kBannerText));
    painter.restore();
}

void drawMoveNumbers(QPainter& painter, const GameModel& game, const NumberModes& modes,
                     NumberedPoints& numberedPoints) {
    const int onBoard = std::min<int>(game.moveCount(), static_cast<int>(game.moveList().size()));
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    NumberFonts digits(game.boardSize(), drawingPixelRatio(painter));
    if (modes.lastMove && game.moveCount() >= 1 && onBoard == game.moveCount())
        drawMoveNumber(painter, game, game.moveCount(), game.moveList()[game.moveCount() - 1], digits);
    if (modes.lastTen) drawRecentNumbers(painter, game, 10, numberedPoints, digits);
    if (modes.all) drawRecentNumbers(painter, game, game.moveCount(), numberedPoints, digits);
    painter.restore();
}

} // namespace quelda
