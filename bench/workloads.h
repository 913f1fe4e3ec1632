#pragma once
// The fixed workloads every figure is measured on: a seeded random 19 x 19 game of 300 moves and
// a 9 x 9 game of 80, both played through the click flow, and positions taken from them.

#include <string>

#include "record/client_doc.h"
#include "reference/literal_click.h"
#include "tests/support/production_play.h"
#include "tests/support/random_play.h"

namespace quelda::bench {

struct Workload {
    int boardSize;
    int moves;
    workload::RandomGame game;   // the game as played, at its last move
    std::string summary;         // what the game holds: captures, mystic stones, changes
};

const Workload& game19();   // 300 moves on 19 x 19
const Workload& game9();    // 80 moves on 9 x 9

// The position as play left it just before the click that placed move `moveNumber`, with the
// view flags of that moment and the point of that click.
struct PositionBefore {
    GameModel game;
    support::PlayFlags flags;
    MovePoint point;
};
PositionBefore positionBefore(const Workload& w, int moveNumber);

// The reference's click state for the flags of a production position.
reference::ClickState literalClickState(const support::PlayFlags& flags);

// A document holding the workload's record at its last move, reached by replay (goToEnd).
void loadAtEnd(CClientDoc& doc, const Workload& w);

} // namespace quelda::bench
