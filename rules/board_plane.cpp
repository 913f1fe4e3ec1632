#include "rules/board_plane.h"

#include <algorithm>

namespace quelda {

namespace {

// The empty grid of one board size, made once: the attribution resets a plane after every move.
using Cells = std::array<int32_t, kGridSize * kGridSize>;
Cells emptyGrid(int n) {
    Cells cells;
    for (int c = 0; c < kGridSize; ++c)
        for (int r = 0; r < kGridSize; ++r) cells[c * kGridSize + r] = isOnBoard(n, c, r) ? kEmpty : kRim;
    return cells;
}

} // namespace

void BoardPlane::resetForBoard(int n) {
    static const Cells nine = emptyGrid(9), thirteen = emptyGrid(13), nineteen = emptyGrid(19);
    switch (n) {
    case 9: cells_ = nine; break;
    case 13: cells_ = thirteen; break;
    case 19: cells_ = nineteen; break;
    default: cells_ = emptyGrid(n); break;
    }
}

void BoardPlane::copyPointsFrom(const BoardPlane& other, int n) {
    const int last = std::min(n, kGridSize - 2);
    for (int c = 1; c <= last; ++c) {
        const int first = c * kGridSize + 1;
        std::copy_n(other.cells_.begin() + first, last, cells_.begin() + first);
    }
}

} // namespace quelda
