#pragma once
// Record navigation the literal way: a step of one move clears the board and replays the record
// from its first entry; going to the end replays the missing entries onto the position shown.

#include "reference/literal_game_model.h"

namespace quelda::reference {

void stepBack(LiteralGameModel& game);
void stepForward(LiteralGameModel& game);
void goToStart(LiteralGameModel& game);
void goToEnd(LiteralGameModel& game);

// Record entry `index` put on the position as move index + 1; `recomputePermission` for the
// one-move steps, which decide changePermitted anew after moves ending in 8 or 9.
void replayEntry(LiteralGameModel& game, int index, bool recomputePermission);

} // namespace quelda::reference
