#pragma once
// Internal helpers of the rules that replace list scans by indexes. Every result equals what the
// literal scans give; each helper says which condition that needs and the callers check it.

#include <array>
#include <cstdint>
#include <vector>

#include "rules/stone_string.h"

namespace quelda::detail {

inline int cellOf(MovePoint p) { return p.column * kGridSize + p.row; }

// Which string of a list holds each cell. Built in one walk over the list.
class StringOwners {
public:
    // False when the list is not a partition of grid cells with one value per string on the
    // plane (a cell held twice, a point off the grid, an empty string, a string of mixed
    // values). Play, navigation and removal always leave a partition; callers assert it.
    bool build(const StringList& list, const BoardPlane& plane);
    // Index of the string holding p, -1 for none.
    int at(MovePoint p) const { return BoardPlane::inGrid(p.column, p.row) ? owner_[cellOf(p)] : -1; }
    int atCell(int cell) const { return owner_[cell]; }

private:
    std::array<int16_t, kGridSize * kGridSize> owner_;
};

// Which cells the scan-order builder adds to its list.
using CellMask = std::array<uint8_t, kGridSize * kGridSize>;

// Fills `list` with exactly the strings, in exactly the order and point order, that
// addStoneToStrings builds on an empty list while the n x n points of a plane, first all set to
// `unfilled`, get their values from `values` column by column (rows 1..n within a column), each
// point whose mask entry is set being added right after it got its value. Cells off the n x n
// board read as `values` holds them. Boards of up to kGridSize - 2 lines (the points' neighbours
// lie in the grid). The elements `list` already holds are reused, so their storage is not
// allocated again.
void buildStringsInScanOrder(StringList& list, const BoardPlane& values, int n, int32_t unfilled,
                             const CellMask& added);

// The string list as compact cell numbers: for each string its size, then its cells. False (and
// `out` incomplete) when a point lies off the grid.
bool encodeStrings(const StringList& list, std::vector<uint16_t>& out);
void decodeStrings(const std::vector<uint16_t>& in, StringList& list);

} // namespace quelda::detail
