/*
 * Routes a click by play mode, handing the turn to the engine after an accepted human move against
 * the machine.
 */
#include "play_click.h"

namespace quelda {

ClickVerdict playClick(GameModel& game, ViewFlags& flags, int boardInputEnabled,
                       EngineBridge* bridge, int column, int row) {
    if (flags.playMode != kPlayHumanVsMachine)
        return humanClick(game, flags, boardInputEnabled, column, row);

    const ClickVerdict verdict = judgeClick(game, flags, boardInputEnabled, column, row);
    // A refused click returns before the flags or the game are touched, so the board stays as it
    // was.
    if (verdict.outcome != ClickOutcome::Accepted) return verdict;
    flags.acceptClicks = 0;
    game.placeMove(column, row, flags.conditionalChangeMode);
    postMoveStep(game, column, row);
    if (bridge)
        bridge->playEngineTurn(column, row);
    else
        flags.acceptClicks = 1;
    return verdict;
}

} // namespace quelda
