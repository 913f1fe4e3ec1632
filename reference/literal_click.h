#pragma once
// The human side of two-player play, the literal way: the left click with its gate and its tests
// in the order the rules give, the conditional-change command, and the removal command with the
// right click. The click state is the reference's own.

#include "reference/literal_game_model.h"

namespace quelda::reference {

struct ClickState {
    bool acceptClicks = true;
    bool boardInputEnabled = true;
    bool conditionalChangeMode = false;   // armed for the next placement
    bool removalMode = false;             // the right click takes strings off
};

enum class ClickResult { Ignored, Refused, Placed };

struct ClickAnswer {
    ClickResult result = ClickResult::Ignored;
    const char* message = nullptr;   // the refusal's text
};

// The tests of a click on an empty or occupied point of the board, in order; the first that
// applies gives its message, nullptr when none does.
const char* refusalOf(LiteralGameModel& game, const ClickState& state, MovePoint p);

// The whole left click on p: gate, board, tests, placement, and the post-move step.
ClickAnswer leftClick(LiteralGameModel& game, ClickState& state, MovePoint p);

// The conditional-change command: the message it shows, nullptr when it shows none.
const char* conditionalChange(const LiteralGameModel& game, ClickState& state);

void switchRemovalOn(ClickState& state);
void rightClick(LiteralGameModel& game, const ClickState& state, MovePoint p);

} // namespace quelda::reference
