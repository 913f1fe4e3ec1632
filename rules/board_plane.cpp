#include "board_plane.h"

namespace quelda {

void BoardPlane::resetForBoard(int n) {
    for (int c = 0; c < kGridSize; ++c)
        for (int r = 0; r < kGridSize; ++r)
            cells_[c * kGridSize + r] = isOnBoard(n, c, r) ? kEmpty : kRim;
}

} // namespace quelda
