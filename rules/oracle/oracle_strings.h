#pragma once
// The literal string search: every lookup scans the list from its head. Kept as the reference
// the indexed production code is checked against.

#include <vector>

#include "stone_string.h"

namespace quelda::oracle {

// Index of the first string, from the head, that holds p; -1 when none does.
int findStringIndex(const StringList& list, MovePoint p);

// The new stone joins the string of its first equal neighbour (left, right, up, down),
// absorbs the strings of its later equal neighbours, and that string moves to the tail.
void addStoneToStrings(StringList& list, const BoardPlane& plane, int column, int row);

// Moves the first string holding (column, row) to the tail; the others keep their order.
void moveStringToTail(StringList& list, int column, int row);

// Distinct empty points next to the string.
int countLiberties(const BoardPlane& plane, const StoneString& string);

// Empties `out`, fills it with the distinct neighbours of the string holding `colour`.
int collectAdjacent(const BoardPlane& plane, const StoneString& string, int colour,
                    std::vector<MovePoint>& out);

} // namespace quelda::oracle
