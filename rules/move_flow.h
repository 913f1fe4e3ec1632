#pragma once
// The referee: which point a move may take, in the three orders the program asks it. A human's
// click, the engine's own point and the substitute the program picks for the engine each run
// the same tests, but in an order of their own; the first test that holds decides, and some
// tests reorder the string lists, so the order is part of the outcome.

#include "rules/game_model.h"

namespace quelda {

enum class ClickOutcome { Ignored, Refused, Accepted };

struct ClickVerdict {
    ClickOutcome outcome = ClickOutcome::Ignored;
    const char* message = nullptr;   // the refusal text when outcome is Refused
};

// A human's click on (column, row): occupied point; for black and white suicide (asked only
// when no neighbour is empty), then ko; for a mystic stone tightening capture, then
// attribute-change capture (both always evaluated, an armed change only silences them); at a
// mystic turn the opponent's eye, then the tiger's mouth. Returns the message of the first
// test that holds, or nullptr when the move may be placed.
const char* firstRefusal(GameModel& game, bool changeArmed, int column, int row);

// The engine's own point. Unlike the click: occupied means anything on the holographic board
// (or off the board); the engine never asks for the conditional change, so both capture
// prohibitions refuse outright; and they come after the eye and tiger's mouth, the reverse of the
// click, which matters because the attribute-change test reorders the string lists.
bool refusesEnginePoint(GameModel& game, MovePoint p);

// A point the program picks for the engine after refusing its own. As the click, but without the
// armed change, and with the attribute-change test moved to the end: it is the costliest (it
// replays the settling) and the search tries many points, yet it stays in, since a substitute
// must be a legal move.
bool refusesSubstitutePoint(GameModel& game, MovePoint p);

// After a placement: a move ending in 8 or 9 decides whether the next side may change its stone.
void postMoveStep(GameModel& game, int column, int row);

// A human's move: the click's tests, then the placement (the conditional change when
// `changeArmed`) and the post-move step. Ignored off the board; Refused with its message when a
// test holds. An accepted move uses the armed change up: its owner disarms it.
ClickVerdict playHumanMove(GameModel& game, bool changeArmed, int column, int row);

struct ChangeRequest {
    const char* message = nullptr;   // nullptr when nothing is shown (not a move ending in 8 or 9)
    bool arms = false;               // the next side has earned the change: its owner arms it
};

// The conditional-change command.
ChangeRequest requestConditionalChange(const GameModel& game);

} // namespace quelda
