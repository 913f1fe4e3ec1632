#pragma once
// Ladders, read a few moves deep on a copy of the base board with the plain rules of stones: the
// defender extends from atari, the attacker answers on either of the two liberties left, until the
// string has three liberties (it escaped), one after its extension (it is taken) or the reading
// runs out of depth (counted as escaped). Mystic turns and prohibitions are left out: a prior,
// not a judge.

#include "position/search_position.h"

namespace quelda::mcts {

// Whether the string through `stone`, in atari with the defender to move, is taken by a ladder.
bool ladderTakes(const SearchPosition& position, MovePoint stone);

// Whether `attacker` playing `p` puts a string of the other side next to it in atari that a
// ladder then takes.
bool atariStartsLadder(const SearchPosition& position, MovePoint p, int attacker);

} // namespace quelda::mcts
