#pragma once
// The literal click flow over the literal game model.

#include <cstdint>

#include "oracle_game_model.h"
#include "move_flow.h"

namespace quelda::oracle {

// The click's state as the literal flow keeps it.
struct ViewFlags {
    uint8_t conditionalChangeMode = 0;
    uint8_t acceptClicks = 1;
    int playMode = 0;
    int removalMode = 0;
};

// The tests of a click on (column, row), in their fixed order; the first that applies gives its
// message. Returns nullptr when the move may be placed. Runs the attribute-change test (with its
// effect on list order) only where the order reaches it.
const char* firstRefusal(GameModel& game, const ViewFlags& flags, int column, int row);

// Gate, board check and tests; places nothing.
ClickVerdict judgeClick(GameModel& game, const ViewFlags& flags, int boardInputEnabled,
                        int column, int row);

// After a placement: a move ending in 8 or 9 decides whether the next side may change its stone.
void postMoveStep(GameModel& game, int column, int row);

// The whole two-player click: judge, place, post-move step. In machine mode the caller places
// and hands over to the engine turn instead (see judgeClick).
ClickVerdict humanClick(GameModel& game, ViewFlags& flags, int boardInputEnabled, int column,
                        int row);

// The conditional-change command: nullptr when nothing is shown, else the message to show.
const char* onConditionalChange(const GameModel& game, ViewFlags& flags);

} // namespace quelda::oracle
