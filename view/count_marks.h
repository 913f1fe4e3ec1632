#pragma once
// The count shown on the board: a small square of its owner's colour on every point a side
// scores; points that count for nobody stay unmarked.

#include "rules/board_plane.h"

class QPainter;

namespace quelda {

// `owners` holds 1, -1 or 0 per point (countArea's plane); drawn in the picture's logical pixels.
void drawCountMarks(QPainter& painter, int boardSize, const BoardPlane& owners);

} // namespace quelda
