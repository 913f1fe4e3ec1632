#pragma once
// Positions written as text for tests: one string per row, top row first.
//   .  empty      X  black      O  white      M  mystic stone (attributed by the rules)
// The planes and both string lists are built as play would leave them.

#include <string>
#include <vector>

#include "rules/game_model.h"

namespace quelda::test {

// `movesPlayed` sets moveCount; the record is filled with passes so that no earlier move
// influences the ko test.
GameModel fromDiagram(const std::vector<std::string>& rows, int movesPlayed = 0);

// The reverse for assertions: base board with attribution shown through the display board:
//   X/O black/white, M unattributed mystic, B/W mystic attributed to black/white.
std::vector<std::string> toDiagram(const GameModel& game);

} // namespace quelda::test
