#pragma once
// The 3 x 3 shapes a playout prefers near the last move: the hane, cut and edge shapes that strong
// players answer locally, read around an empty point on the base board for either side to move.

#include "position/search_position.h"

namespace quelda::mcts {

// Whether the empty point `p` is the centre of one of the shapes (in any of the eight
// orientations and with either colour as "ours").
bool isShapePoint(const SearchPosition& position, MovePoint p);

} // namespace quelda::mcts
