#include "view/board_drawing.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

#include "play/board_geometry.h"
#include "view/board_pictures.h"

namespace quelda {

namespace {

constexpr QColor kMarkerColour{250, 0, 0};
// Every size visits the cells of the largest board; the cells past N hold the rim code.
constexpr int kVisitedLines = 19;
constexpr qreal kHintOpacity = 0.45;
constexpr QColor kKeyboardCursorColour{0, 110, 230};

// One-pixel outline on the border pixels of the cell: p*c - h .. p*c + h - 1 both ways, which
// on 13 lines stops one pixel short of the cell's right and bottom edge.
void drawMarker(QPainter& painter, int boardSize, MovePoint point) {
    const CellRect cell = cellRect(boardSize, point.column, point.row);
    const int side = cell.right - cell.left;
    // On a board shown smaller than its picture the outline keeps one pixel of the screen.
    const qreal ratio = drawingPixelRatio(painter);
    if (ratio < 1.0) {
        const qreal line = 1.0 / ratio;
        const QRectF outer(cell.left, cell.top, side, side);
        painter.fillRect(QRectF(outer.left(), outer.top(), side, line), kMarkerColour);
        painter.fillRect(QRectF(outer.left(), outer.bottom() - line, side, line), kMarkerColour);
        painter.fillRect(QRectF(outer.left(), outer.top(), line, side), kMarkerColour);
        painter.fillRect(QRectF(outer.right() - line, outer.top(), line, side), kMarkerColour);
        return;
    }
    painter.fillRect(cell.left, cell.top, side, 1, kMarkerColour);
    painter.fillRect(cell.left, cell.top + side - 1, side, 1, kMarkerColour);
    painter.fillRect(cell.left, cell.top, 1, side, kMarkerColour);
    painter.fillRect(cell.left + side - 1, cell.top, 1, side, kMarkerColour);
}

// The device pixels `side` logical pixels cover at `ratio`, both ways.
QSize devicePixels(int side, qreal ratio) {
    const int pixels = qRound(side * ratio);
    return {pixels, pixels};
}

} // namespace

qreal drawingPixelRatio(const QPainter& painter) {
    return painter.device()->devicePixelRatioF() * painter.worldTransform().m11();
}

int stonePictureFor(const BoardImageSet& set, int mysticPattern, int displayCode) {
    const bool swirl = mysticPattern == kMysticPatternSwirl;
    switch (displayCode) {
    case kWhite: return set.white;
    case kBlack: return set.black;
    case kMysticBase: return swirl ? set.swirl : set.grey;
    case kDisplayMysticBlack: return swirl ? set.swirlBlackCentre : set.greyBlackCentre;
    case kDisplayMysticWhite: return swirl ? set.swirlWhiteCentre : set.greyWhiteCentre;
    case kMysticHolo: return set.textured;
    default: return 0;
    }
}

LastMoveMarker lastMoveMarker(const GameModel& game) {
    LastMoveMarker marker;
    if (game.moveCount() < 1 || static_cast<size_t>(game.moveCount()) > game.moveList().size())
        return marker;
    const MovePoint last = game.moveList()[game.moveCount() - 1];
    // A pass on 19 lines lies in column 21 and is left unmarked; on the smaller boards a pass
    // outline falls beyond the picture and is clipped away.
    if (last.column >= 20 || last.row >= 20) return marker;
    // The outline needs some non-empty visited cell; on 9 and 13 lines the rim cells count.
    for (int column = 1; column <= kVisitedLines && !marker.shown; ++column)
        for (int row = 1; row <= kVisitedLines; ++row)
            if (game.displayBoard().at(column, row) != kEmpty) {
                marker.shown = true;
                break;
            }
    marker.point = last;
    return marker;
}

void drawBoardPicture(QPainter& painter, const GameModel& game, int mysticPattern) {
    const BoardImageSet* set = boardImageSetFor(game.boardSize());
    if (!set) return;
    const qreal ratio = drawingPixelRatio(painter);

    painter.save();
    painter.setClipRect(0, 0, kBoardImageSide, kBoardImageSide);
    // Scaled once for the window's size, not by the painter at every repaint.
    const QImage board = pictureAtSize(boardPicture(*set, ratio), devicePixels(kBoardImageSide, ratio));
    if (!board.isNull())
        painter.drawImage(QRect(0, 0, kBoardImageSide, kBoardImageSide), board);

    // Columns outer, rows inner, over the cells of the largest board.
    for (int column = 1; column <= kVisitedLines; ++column) {
        for (int row = 1; row <= kVisitedLines; ++row) {
            const int picture = stonePictureFor(*set, mysticPattern, game.displayBoard().at(column, row));
            if (picture == 0) continue;
            const QImage stone = pictureAtSize(maskedStonePicture(*set, picture, ratio), devicePixels(set->pitch, ratio));
            if (stone.isNull()) continue;
            const CellRect cell = cellRect(game.boardSize(), column, row);
            painter.drawImage(QRect(cell.left, cell.top, set->pitch, set->pitch), stone);
        }
    }

    // Drawn after every stone: each stone stays inside its own cell, so this shows the same as
    // drawing the outline again after every non-empty cell.
    if (const LastMoveMarker marker = lastMoveMarker(game); marker.shown)
        drawMarker(painter, game.boardSize(), marker.point);
    painter.restore();
}

void drawNextStoneHint(QPainter& painter, const GameModel& game, int mysticPattern,
                       MovePoint point, int displayCode) {
    const BoardImageSet* set = boardImageSetFor(game.boardSize());
    if (!set || !game.isBoardPoint(point)) return;
    const int picture = stonePictureFor(*set, mysticPattern, displayCode);
    if (picture == 0) return;
    const qreal ratio = drawingPixelRatio(painter);
    const QImage stone = pictureAtSize(maskedStonePicture(*set, picture, ratio), devicePixels(set->pitch, ratio));
    if (stone.isNull()) return;
    const CellRect cell = cellRect(game.boardSize(), point.column, point.row);
    painter.save();
    painter.setOpacity(kHintOpacity);
    painter.drawImage(QRect(cell.left, cell.top, set->pitch, set->pitch), stone);
    painter.restore();
}

void drawKeyboardCursor(QPainter& painter, int boardSize, MovePoint point) {
    const CellRect cell = cellRect(boardSize, point.column, point.row);
    // Two screen pixels wide at every scale, one pixel inside the cell, clear of the last-move
    // outline on the cell's border.
    const qreal line = 2.0 / std::max<qreal>(drawingPixelRatio(painter), 0.5);
    const QRectF frame = QRectF(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top)
                             .adjusted(1 + line / 2, 1 + line / 2, -1 - line / 2, -1 - line / 2);
    painter.save();
    painter.setPen(QPen(kKeyboardCursorColour, line));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.restore();
}

} // namespace quelda
