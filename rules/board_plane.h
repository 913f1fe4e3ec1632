#pragma once
// A 22 x 22 grid of stone codes, indexed [column][row] and stored column after column.
// The board's points are 1..N in both coordinates; every other cell is rim.

#include <array>
#include <cstdint>
#include <vector>

namespace quelda {

constexpr int kGridSize = 22;

// Codes held by the planes.
constexpr int kEmpty = 0;
constexpr int kBlack = 1;
constexpr int kWhite = -1;
constexpr int kMysticBase = 2;      // unattributed mystic stone (base and display board)
constexpr int kRim = 4;
constexpr int kDisplayMysticBlack = 5;
constexpr int kDisplayMysticWhite = 6;
constexpr int kMysticHolo = 7;      // mystic stone on the holographic board

struct MovePoint {
    int32_t column = 0;
    int32_t row = 0;
    friend bool operator==(const MovePoint&, const MovePoint&) = default;
};

// The game record: entry k is move number k + 1.
using MoveList = std::vector<MovePoint>;

class BoardPlane {
public:
    BoardPlane() { cells_.fill(kRim); }

    static bool inGrid(int column, int row) {
        return column >= 0 && column < kGridSize && row >= 0 && row < kGridSize;
    }
    // Cells beyond the grid read as rim, so any neighbour of any cell can be read.
    int32_t at(int column, int row) const {
        return inGrid(column, row) ? cells_[column * kGridSize + row] : kRim;
    }
    int32_t at(MovePoint p) const { return at(p.column, p.row); }
    // Writes beyond the grid are dropped: nothing read from outside may land outside a plane.
    void set(int column, int row, int32_t value) {
        if (inGrid(column, row)) cells_[column * kGridSize + row] = value;
    }
    void set(MovePoint p, int32_t value) { set(p.column, p.row, value); }

    // The empty board of size n: 0 on the n x n points, the rim code everywhere else.
    void resetForBoard(int n);
    // The n x n points take the values `other` holds there; the rest of the grid stays.
    void copyPointsFrom(const BoardPlane& other, int n);

    const std::array<int32_t, kGridSize * kGridSize>& cells() const { return cells_; }
    friend bool operator==(const BoardPlane&, const BoardPlane&) = default;

private:
    std::array<int32_t, kGridSize * kGridSize> cells_;
};

// The four neighbours, always in this order: left, right, up, down.
inline std::array<MovePoint, 4> neighboursOf(MovePoint p) {
    return {MovePoint{p.column - 1, p.row}, MovePoint{p.column + 1, p.row},
            MovePoint{p.column, p.row - 1}, MovePoint{p.column, p.row + 1}};
}

inline bool isOnBoard(int boardSize, int column, int row) {
    return column >= 1 && column <= boardSize && row >= 1 && row <= boardSize;
}

} // namespace quelda
