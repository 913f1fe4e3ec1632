#pragma once
// The area count on the base board: stones (mystic stones for the colour they are attributed to)
// and the empty regions that only one colour borders.

#include "rules/board_plane.h"

namespace quelda {

struct AreaCount { int black = 0; int white = 0; int neutral = 0; };

// Area count on the base board; `owners`, when given, gets 1/-1/0 per counted point.
AreaCount countArea(const BoardPlane& baseBoard, int boardSize, BoardPlane* owners = nullptr);

} // namespace quelda
