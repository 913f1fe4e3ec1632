#include "view/count_marks.h"

#include <QColor>
#include <QPainter>

#include "play/board_geometry.h"
#include "res/image_numbers.h"

namespace quelda {

namespace {

// A square a third of the pitch wide; its outline in the other colour keeps a black mark
// readable on a black stone and a white one on a white stone.
constexpr QColor kBlackMark{16, 16, 16};
constexpr QColor kWhiteMark{248, 248, 248};
constexpr QColor kBlackMarkOutline{235, 235, 235};
constexpr QColor kWhiteMarkOutline{40, 40, 40};

} // namespace

void drawCountMarks(QPainter& painter, int boardSize, const BoardPlane& owners) {
    if (!boardImageSetFor(boardSize)) return;
    const CellGeometry geometry = geometryFor(boardSize);
    // Odd, so that the square has a middle pixel.
    const int side = (geometry.pitch / 3) | 1;
    painter.save();
    painter.setClipRect(0, 0, kBoardImageSide, kBoardImageSide);
    for (int column = 1; column <= boardSize; ++column)
        for (int row = 1; row <= boardSize; ++row) {
            const int owner = owners.at(column, row);
            if (owner != kBlack && owner != kWhite) continue;
            // Centred on the intersection's pixel.
            const QRect square(geometry.pitch * column - side / 2, geometry.pitch * row - side / 2,
                               side, side);
            painter.fillRect(square, owner == kBlack ? kBlackMarkOutline : kWhiteMarkOutline);
            painter.fillRect(square.adjusted(1, 1, -1, -1), owner == kBlack ? kBlackMark : kWhiteMark);
        }
    painter.restore();
}

} // namespace quelda
