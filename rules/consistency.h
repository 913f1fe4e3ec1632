#pragma once
// Invariant checker for tests, fuzzing and soak runs.

#include <string>

#include "rules/game_model.h"

namespace quelda {

// "" when the position is sound, else a description of the first fault found. Everything that
// follows from the record and the planes is recomputed and compared:
// - moveCount within the record, changePermitted 0 or 1;
// - the rim of all three planes (the display's two pass cells may hold a pass's colour code);
// - each string list a partition of its plane into maximal connected strings, the base strings in
//   the order of a rebuild (the last stone's string at the tail after a move), the last stone's
//   holographic string last unless a trial placement rebuilt the list;
// - on every point the three codes agree: black and white the same on all planes, a mystic stone
//   2/2, 1/5 or -1/6 on base and display, and the colours those the attribution gives (unless a
//   manual removal left them, see attributionCurrent);
// - every stone as the last record entry on its point put it down, and the last-move label and
//   code those of record entry moveCount.
// Cheap enough to run after every command of a fuzz or soak run (tens of microseconds on 19 x 19).
std::string checkConsistency(const GameModel& game);

} // namespace quelda
