#pragma once
// SGF exchange of the move list. The writer produces one fixed dialect; the reader is a byte
// scanner that takes the two bytes 3 and 4 places after each ';' as a move, not a parser.

#include <cstdint>
#include <string>
#include <string_view>

#include "rules/game_model.h"

namespace quelda {

// Root node with comment and size, CR LF, then one node per entry (B for odd move numbers, W for
// even ones, a value v written as the low byte of v + 96), CR LF after every tenth node, ")"
// without a line end. The whole record is written, whatever the position on the board.
std::string exportSgf(const MoveList& moves, int boardSize);
// The size of that export at most, for boards of up to 99 lines: root node and line end, six
// bytes a node, a line end every ten, and the closing ")".
constexpr int64_t exportedSgfBytesAtMost(int64_t entries) { return 32 + 6 * entries + 2 * (entries / 10) + 1; }

// Appends every move the scanner finds to `moves`; a pass node ";B[];" becomes the single-pass
// point of boardSize. Returns the number of entries appended; when `moves` would grow beyond
// `maxEntries`, appends nothing and returns -1.
int64_t importSgf(std::string_view text, int boardSize, MoveList& moves, int64_t maxEntries = INT64_MAX);

} // namespace quelda
