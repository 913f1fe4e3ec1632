#pragma once
// Invariant checker for tests, fuzzing and soak runs.

#include <string>

#include "game_model.h"

namespace quelda {

// "" when the position is sound, else a description of the first fault found: a stone in no
// string or in two, a string whose points differ in value or are not one maximal connected
// group, a damaged rim on the holographic or base board, moveCount outside the record.
std::string checkConsistency(const GameModel& game);

} // namespace quelda
