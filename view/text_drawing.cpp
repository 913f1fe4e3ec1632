#include "text_drawing.h"

#include <QFont>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <unordered_map>

#include "board_geometry.h"

namespace quelda {

namespace {

constexpr QColor kShadowColour{160, 160, 160};
constexpr QColor kEvenNumberColour{0, 0, 230};
constexpr QColor kOddNumberColour{0, 200, 0};
constexpr int kStatusPixelSize = 16;

// Text is placed by its top-left corner; the box only has to be large enough not to clip.
constexpr int kTextBox = 1000;

void drawTextAt(QPainter& painter, int x, int y, const QString& text) {
    painter.drawText(QRect(x, y, kTextBox, kTextBox), Qt::AlignLeft | Qt::AlignTop, text);
}

struct NumberOffset {
    int a;
    int b;
    int pixelSize;   // chosen so that one- and two-digit numbers sit near the stone's centre
};

NumberOffset numberOffsetFor(int boardSize) {
    if (boardSize == 19) return {12, 6, 12};
    if (boardSize == 13) return {18, 12, 18};
    return {27, 21, 26};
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

void drawMoveNumber(QPainter& painter, const GameModel& game, int number, MovePoint point) {
    if (!game.isBoardPoint(point)) return;   // passes lie beyond the board
    if (game.displayBoard.at(point) == kEmpty) return;
    const NumberPlace shadow = numberShadowPlace(game.boardSize, point.column, point.row);
    const QStaticText& text = numberText(number);
    painter.setPen(kShadowColour);
    painter.drawStaticText(shadow.x, shadow.y, text);
    painter.setPen(number % 2 == 0 ? kEvenNumberColour : kOddNumberColour);
    painter.drawStaticText(shadow.x - 1, shadow.y - 1, text);
}

// The newest `span` moves, newest first; a point keeps the first (newest) number it gets.
void drawRecentNumbers(QPainter& painter, const GameModel& game, int span,
                       NumberedPoints& numberedPoints) {
    for (auto& column : numberedPoints) column.fill(0);
    const int onBoard = std::min<int>(game.moveCount, static_cast<int>(game.moveList.size()));
    for (int k = 0; k < std::min(onBoard, span); ++k) {
        const int number = game.moveCount - k;
        const MovePoint point = game.moveList[number - 1];
        const bool inGrid = BoardPlane::inGrid(point.column, point.row);
        if (inGrid && numberedPoints[point.column][point.row] == 0)
            drawMoveNumber(painter, game, number, point);
        if (inGrid) numberedPoints[point.column][point.row] = 1;
    }
}

} // namespace

QFont viewFont(int pixelSize) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

NumberPlace numberShadowPlace(int boardSize, int column, int row) {
    const CellGeometry g = geometryFor(boardSize);
    const NumberOffset o = numberOffsetFor(boardSize);
    return {g.pitch * column - o.a, g.pitch * row - o.b};
}

QString statusText(const GameModel& game) {
    if (game.moveCount < 1) return {};
    const std::string& code = game.lastMoveCode;
    const char first = code.size() > 0 ? code[0] : ' ';
    const char second = code.size() > 1 ? code[1] : ' ';
    return QString::fromStdString(game.lastMoveLabel) +
           QString::asprintf("%d.%c%c", game.moveCount, first, second);
}

void drawStatusLine(QPainter& painter, const GameModel& game) {
    if (game.moveCount < 1) return;
    painter.save();
    painter.setFont(viewFont(kStatusPixelSize));
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    // The widest status text there can be, in white, clears what an earlier text left.
    const QString blanking =
        QString::fromStdString(game.lastMoveLabel) + QString::asprintf("%d.%d%d", 361, -11, -11);
    painter.setPen(Qt::white);
    drawTextAt(painter, kStatusLineX, kStatusLineY, blanking);
    painter.setPen(Qt::black);
    drawTextAt(painter, kStatusLineX, kStatusLineY, statusText(game));
    // The banner is written white on white: it shows as a blank band.
    painter.setPen(Qt::white);
    drawTextAt(painter, kBannerX, kStatusLineY, QString::fromUtf8(kBannerText));
    painter.restore();
}

void drawMoveNumbers(QPainter& painter, const GameModel& game, const NumberModes& modes,
                     NumberedPoints& numberedPoints) {
    const int onBoard = std::min<int>(game.moveCount, static_cast<int>(game.moveList.size()));
    painter.save();
    painter.setFont(viewFont(numberOffsetFor(game.boardSize).pixelSize));
    painter.setBackgroundMode(Qt::TransparentMode);
    if (modes.lastMove && game.moveCount >= 1 && onBoard == game.moveCount)
        drawMoveNumber(painter, game, game.moveCount, game.moveList[game.moveCount - 1]);
    if (modes.lastTen) drawRecentNumbers(painter, game, 10, numberedPoints);
    if (modes.all) drawRecentNumbers(painter, game, game.moveCount, numberedPoints);
    painter.restore();
}

} // namespace quelda
