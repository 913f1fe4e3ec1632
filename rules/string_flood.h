#pragma once
// Strings found by flooding the plane from one of their stones, for the questions that need a
// few strings and not the list: which strings next to a point are in atari, or have no liberty.

#include <array>
#include <cstddef>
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
    // The last string flooded: its points (in no particular order) and its distinct liberties.
    const std::vector<MovePoint>& points() const { return points_; }
    int liberties() const { return liberties_; }

    // The black and white strings holding `p` or next to it, not flooded before, that have no
    // liberty: how many, and the points of the first in `first` when given.
    int withoutLibertyAround(MovePoint p, std::vector<MovePoint>* first);

private:
    static constexpr int kCells = kGridSize * kGridSize;
    const BoardPlane& plane_;
    uint32_t search_;   // marks this object's stones in the shared table
    std::vector<MovePoint> points_;
    std::vector<int> queue_;
    int liberties_ = 0;
};

} // namespace quelda::detail
