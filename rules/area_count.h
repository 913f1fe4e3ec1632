#pragma once
// Area count on the base board: each side's stones (mystic stones with the colour their
// attribution gives them) plus the empty regions that only its stones border. Nobody's mystic
// stones and the board's edge decide no region. Dead stones are not taken off: what stands counts.

#include "rules/board_plane.h"

namespace quelda {

struct AreaCount { int black = 0; int white = 0; int neutral = 0; };

// Area count on the base board; `owners`, when given, gets 1/-1/0 per counted point.
AreaCount countArea(const BoardPlane& baseBoard, int boardSize, BoardPlane* owners = nullptr);

} // namespace quelda
