#pragma once
// A left click on a point in either play mode; the window and the CLI both go through here.

#include "engine_bridge.h"
#include "move_flow.h"

namespace quelda {

// Judges the click (gate, board, the tests in order) and places an accepted move with its
// post-move step. In human-versus-machine mode the board is shut (acceptClicks 0) from the
// human's move on and the engine's turn follows; without a bridge there is no turn to run and
// the board is given back at once.
ClickVerdict playClick(GameModel& game, ViewFlags& flags, int boardInputEnabled,
                       EngineBridge* bridge, int column, int row);

} // namespace quelda
