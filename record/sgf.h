#pragma once
// SGF exchange of the move list. The writer produces one fixed dialect; the reader is a byte
// scanner that takes the two bytes 3 and 4 places after each ';' as a move, not a parser.

#include <string>
#include <string_view>

#include "game_model.h"

namespace quelda {

// Root node with comment and size, CR LF, then one node per entry (B for odd move numbers, W for
// even ones, a value v written as the low byte of v + 96), CR LF after every tenth node, ")"
// without a line end. The whole record is written, whatever the position on the board.
std::string exportSgf(const MoveList& moves, int boardSize);

// Appends every move the scanner finds to `moves`; a pass node ";B[];" becomes the single-pass
// point of boardSize. Returns the number of entries appended.
int importSgf(std::string_view text, int boardSize, MoveList& moves);

} // namespace quelda
