#pragma once
// Strings found by flooding the plane from one of their stones, for the questions that need a
// few strings and not the list: which strings next to a point are in atari, or have no liberty.

#include <array>
#include <cstdint>
#include <vector>

#include "rules/board_plane.h"

namespace quelda::detail {

class StringFlood {
public:
    explicit StringFlood(const BoardPlane& plane);

    // Floods the string of equal stones holding `start`; false (and nothing flooded) when
    // `start` is empty, off the board's grid, or in a string this object flooded already.
    bool flood(MovePoint start);
    // Distinct liberties of the last string flooded.
    int liberties() const { return liberties_; }

    // The black and white strings holding `p` or next to it, not flooded before, that have no
    // liberty: how many, and the points of the first (in no particular order) in `first` when
    // given.
    int withoutLibertyAround(MovePoint p, std::vector<MovePoint>* first);

private:
    static constexpr int kCells = kGridSize * kGridSize;
    const BoardPlane& plane_;
    uint32_t search_;   // marks this object's stones in the shared table
    // The cells of the last string flooded; a cell is flooded once, so the grid bounds it.
    std::array<int16_t, kCells> cells_;
    int cellCount_ = 0;
    int liberties_ = 0;
};

} // namespace quelda::detail
