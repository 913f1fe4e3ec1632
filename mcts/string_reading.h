#pragma once
// What the cheap knowledge of the search reads off the base board: the string through a point,
// its size and whether it has one liberty left (and where), taken from the strings the position
// keeps move by move.

#include "position/search_position.h"

namespace quelda::mcts {

struct StringReading {
    int colour = 0;      // base-board code of the string: 1, -1 or 2
    int size = 0;
    int liberties = 0;   // counted up to `enough`
    MovePoint liberty;   // a liberty, where it has any
    int anchor = -1;     // the position's name of the string: one string, one anchor
};

// The base-board string through `p` (a stone), its liberties counted no further than `enough`.
StringReading readString(const SearchPosition& position, MovePoint p, int enough = 2);

// The four neighbours, in the rules' order: left, right, up, down.
inline void neighbours(MovePoint p, MovePoint out[4]) {
    out[0] = {p.column - 1, p.row};
    out[1] = {p.column + 1, p.row};
    out[2] = {p.column, p.row - 1};
    out[3] = {p.column, p.row + 1};
}

// What playing `p` does to the strings next to it, for the mover `player` (1 or -1): the
// opponent's stones it takes (strings left in atari whose last liberty is `p`) and the size of
// the mover's strings in atari it extends.
struct PointTactics {
    int captures = 0;
    int rescued = 0;
    // The mover's new string would have at most one liberty.
    bool selfAtari = false;
};
PointTactics readTactics(const SearchPosition& position, MovePoint p, int player);

} // namespace quelda::mcts
