#pragma once
// Which board a record belongs on. A record file holds no board size: a game played on 13 or 19
// lines opened on a smaller board would replay its far moves as passes, so opening looks for the
// board on which every entry is a point or one of that board's pass points.

#include "rules/board_plane.h"

namespace quelda {

// The board sizes there are, smallest first.
inline constexpr int kBoardSizes[] = {9, 13, 19};

// True when every entry is a point of an N x N board or one of its two pass points.
bool recordFitsBoard(const MoveList& moves, int boardSize);

// The board size to open the record on: `currentSize` when the record fits it; otherwise the
// smallest of 9, 13 and 19 that it fits; and `currentSize` again when it fits none (damaged
// entries are left to the replay, as on any board).
int boardSizeForRecord(const MoveList& moves, int currentSize);

} // namespace quelda
