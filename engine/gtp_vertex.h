#pragma once
// GTP vertices: a column letter (the letter I is skipped) and a row number counted from the
// bottom line, both for the board size the engine was started with.

#include <optional>
#include <string>
#include <string_view>

#include "rules/board_plane.h"

namespace quelda {

// The vertex of (column, row) on a board of `size` lines: (9, 1) on 19 x 19 is "J19".
// "" when the point does not lie on that board, so nothing unreadable is ever sent.
std::string toVertex(int column, int row, int size);

// The point named by a vertex such as "C3" or "j19" (surrounding blanks allowed); nothing when
// the text is not a vertex or names a point off a board of `size` lines.
std::optional<MovePoint> parseVertex(std::string_view text, int size);

} // namespace quelda
