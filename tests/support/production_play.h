#pragma once
// The one place where benchmarks and the memo tests drive the production click flow on a bare
// game model, so that a change of its signatures is met here alone. (The differential test
// drives the game in play itself.)

#include <cstdint>

#include "play/play_flags.h"
#include "rules/game_model.h"

namespace quelda::support {

// The game in play's own flags: the armed conditional change and the removal mode.
using quelda::PlayFlags;

enum class ClickOutcomeKind { Ignored, Refused, Placed };

struct ClickReply {
    ClickOutcomeKind outcome = ClickOutcomeKind::Ignored;
    const char* message = nullptr;   // the refusal's text
};

// A left click on p in two-player play with the board taking input.
ClickReply click(GameModel& game, PlayFlags& flags, MovePoint p);
// The click's tests alone, in their order; nullptr when the move may be placed.
const char* refusalOf(GameModel& game, const PlayFlags& flags, MovePoint p);
// The conditional-change command: the message it shows, nullptr for none.
const char* conditionalChange(const GameModel& game, PlayFlags& flags);
bool changeArmed(const PlayFlags& flags);

void switchRemovalOn(PlayFlags& flags);
void rightClick(GameModel& game, const PlayFlags& flags, MovePoint p);

void pass(GameModel& game);
void passToEight(GameModel& game);

} // namespace quelda::support
