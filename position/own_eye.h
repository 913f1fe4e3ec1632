#pragma once
// The playouts' eye: an empty point whose neighbours are all the mover's stones (or the edge) on
// the base board, with fewer than two of the opponent's stones on its diagonals (none at the
// edge). Filling it would only take a liberty from the mover's own group.

#include "rules/board_plane.h"

namespace quelda {

// `codeAt(dc, dr)` is the base code at that offset from the point; the edge reads as kRim.
template <class CodeAt>
bool isOwnOnePointEye(CodeAt codeAt, int own) {
    if (codeAt(0, 0) != kEmpty) return false;
    constexpr int sides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& d : sides) {
        const int v = codeAt(d[0], d[1]);
        if (v != own && v != kRim) return false;
    }
    constexpr int diagonals[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    int opponents = 0, edge = 0;
    for (const auto& d : diagonals) {
        const int v = codeAt(d[0], d[1]);
        if (v == kRim) edge = 1;
        else if (v == -own) ++opponents;
    }
    return opponents + edge < 2;
}

} // namespace quelda
