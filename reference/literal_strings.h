#pragma once
// String lists searched the literal way: the string of a point is the first one, from the head
// of its list, that holds it.

#include <cstddef>
#include <vector>

#include "rules/stone_string.h"

namespace quelda::reference {

// Position of the first string holding p, or list.size() when no string holds it.
size_t stringHolding(const StringList& list, MovePoint p);

// The stone at `stone` joins the string of its first equal neighbour (left, right, up, down),
// takes in the strings of its later equal neighbours, and that string ends the list.
void addStone(StringList& list, const BoardPlane& plane, MovePoint stone);

// The first string holding p goes to the end of the list; the list is unchanged when none does.
void moveToTail(StringList& list, MovePoint p);

// How many distinct empty points touch the string.
int liberties(const BoardPlane& plane, const StoneString& string);

// The distinct neighbours of the string that hold `colour`.
std::vector<MovePoint> neighboursHolding(const BoardPlane& plane, const StoneString& string, int colour);

} // namespace quelda::reference
