#pragma once
// Pixel geometry of the board picture: cell pitch per size, pixel to point, cell rectangles.

#include "board_plane.h"

namespace quelda {

struct CellGeometry {
    int pitch;   // 30, 43 or 60
    int half;    // 15, 21 or 30
};

CellGeometry geometryFor(int boardSize);

// The point whose cell holds the pixel; it may lie off the board (callers check 1..N).
MovePoint pointFromPixel(int boardSize, int x, int y);

// Cell of a point: left/top inclusive, right/bottom exclusive.
struct CellRect {
    int left, top, right, bottom;
};
CellRect cellRect(int boardSize, int column, int row);

} // namespace quelda
