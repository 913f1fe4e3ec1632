#pragma once
// The one place where tests and benchmarks drive the production click flow and the commands of
// two-player play, so that a change of their signatures is met here alone.

#include <cstdint>

#include "game_model.h"

namespace quelda::support {

// What two-player play keeps besides the game: the armed conditional change, removal mode.
struct PlayFlags {
    uint8_t conditionalChangeMode = 0;
    int removalMode = 0;
};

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
