/*
 * Drives the two-player click flow on a game model with a caller-owned set of flags, which carry
 * state from one call to the next. A granted conditional change arms a mode that the following
 * clicks read, and a right click passes the removal mode on to the model.
 */
#include "tests/support/production_play.h"

#include "rules/move_flow.h"

namespace quelda::support {

namespace {
ClickOutcomeKind kindOf(ClickOutcome outcome) {
    switch (outcome) {
    case ClickOutcome::Refused: return ClickOutcomeKind::Refused;
    case ClickOutcome::Accepted: return ClickOutcomeKind::Placed;
    // Ignored shares the return after the switch.
    case ClickOutcome::Ignored: break;
    }
    return ClickOutcomeKind::Ignored;
}
} // namespace

ClickReply click(GameModel& game, PlayFlags& flags, MovePoint p) {
    const ClickVerdict verdict = playHumanMove(game, flags.conditionalChangeMode, p.column, p.row);
    // An accepted move uses up the armed change; after a refused or ignored click it stays armed
    // for the next try.
    if (verdict.outcome == ClickOutcome::Accepted) flags.conditionalChangeMode = false;
    return {kindOf(verdict.outcome), verdict.message};
}

const char* refusalOf(GameModel& game, const PlayFlags& flags, MovePoint p) {
    return firstRefusal(game, flags.conditionalChangeMode, p.column, p.row);
}

const char* conditionalChange(const GameModel& game, PlayFlags& flags) {
    const ChangeRequest request = requestConditionalChange(game);
    // A request that is not granted leaves a mode armed earlier as it is.
    if (request.arms) flags.conditionalChangeMode = true;
    return request.message;
}

bool changeArmed(const PlayFlags& flags) { return flags.conditionalChangeMode; }

void switchRemovalOn(PlayFlags& flags) { flags.removalMode = true; }

void rightClick(GameModel& game, const PlayFlags& flags, MovePoint p) {
    game.rightClickRemoval(p.column, p.row, flags.removalMode);
}

void pass(GameModel& game) { game.onPass(); }

void passToEight(GameModel& game) { game.onPassToEight(); }

} // namespace quelda::support
