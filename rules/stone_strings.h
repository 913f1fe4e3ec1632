#pragma once
// Strings of equal, orthogonally connected stones on one plane, kept as ordered lists.
// The list order is part of the rules: capture passes walk a list from head to tail.

#include <vector>

#include "rules/stone_string.h"

namespace quelda {

// Index of the first string, from the head, that holds p; -1 when none does.
int findStringIndex(const StringList& list, MovePoint p);

// The new stone joins the string of its first equal neighbour (left, right, up, down),
// absorbs the strings of its later equal neighbours, and that string moves to the tail.
void addStoneToStrings(StringList& list, const BoardPlane& plane, int column, int row);

// Moves the first string holding (column, row) to the tail; the others keep their order.
void moveStringToTail(StringList& list, int column, int row);

// Distinct empty points next to the string.
int countLiberties(const BoardPlane& plane, const StoneString& string);
// countLiberties(plane, string) != 0, stopping at the first liberty (the capture passes ask it
// of every string after every move).
bool hasLiberty(const BoardPlane& plane, const StoneString& string);

} // namespace quelda
