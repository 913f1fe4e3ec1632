#pragma once
// Strings of equal codes on a flat board with a border: which string holds each cell, the
// string's cells as a ring, and its exact liberty count, kept up to date stone by stone. A
// string is named by one of its cells (its root). Plain arrays, so copying is one memcpy.

#include <array>
#include <cstdint>

#include "rules/board_plane.h"

namespace quelda::flat {

// Boards up to 19 lines with their border, whose cells hold the rules' rim code.
constexpr int kMaxStride = 21;
constexpr int kMaxCells = kMaxStride * kMaxStride;

// Cell (column, row) = column * stride + row: increasing cells are the rules' scan order,
// column by column. The neighbours left, right, up, down are -stride, +stride, -1, +1.
struct Geometry {
    int size = 9;
    int stride = 11;
    explicit Geometry(int n = 9) : size(n), stride(n + 2) {}
    int cell(int column, int row) const { return column * stride + row; }
    int column(int cell) const { return cell / stride; }
    int row(int cell) const { return cell % stride; }
    int cells() const { return stride * stride; }
    std::array<int, 4> neighbours(int c) const { return {c - stride, c + stride, c - 1, c + 1}; }
};

using Board = std::array<int8_t, kMaxCells>;

class FlatStrings {
public:
    // No string anywhere.
    void clear();
    // Every stone of the board (a code other than 0 and the border) in its string, liberties
    // counted; stamps 0.
    void rebuild(const Board& board, const Geometry& g);

    int root(int cell) const { return id_[cell]; }
    int next(int cell) const { return next_[cell]; }
    int liberties(int root) const { return libs_[root]; }
    int size(int root) const { return size_[root]; }
    // The order the string took its last stone in (a list's strings stand in this order).
    uint32_t stamp(int root) const { return stamp_[root]; }
    // The largest cell of the string: where the scan-order rebuild of a list puts it.
    int lastInScan(int root) const;

    // The stone just written at `cell` joins the string of its first equal neighbour (left,
    // right, up, down), which takes the other equal neighbours' strings; or starts its own.
    // Returns the string's root.
    int add(const Board& board, const Geometry& g, int cell, uint32_t stamp);
    // The string's cells go into `out` and become 0 on the board; the strings next to them gain
    // the liberties. Returns how many cells.
    int remove(Board& board, const Geometry& g, int root, int16_t* out);
    // The `count` stones at `cells` have just changed their code on the board (none became empty
    // or a stone): the strings they left and the strings of their new code next to them are
    // flooded afresh, liberties counted. Every other string stays as it was.
    void recode(const Board& board, const Geometry& g, const int16_t* cells, int count);

private:
    int merge(int a, int b);
    // The string through `start` (not in a string yet) flooded into a ring of its own.
    void flood(const Board& board, const Geometry& g, int start);
    // Every distinct string next to the cell gains `liberties` (which may be negative).
    void addToNeighbourStrings(const Geometry& g, int cell, int liberties);
    int countLiberties(const Board& board, const Geometry& g, int root) const;

    std::array<int16_t, kMaxCells> id_;
    std::array<int16_t, kMaxCells> next_;
    std::array<int16_t, kMaxCells> size_;
    std::array<int16_t, kMaxCells> libs_;
    std::array<uint32_t, kMaxCells> stamp_;
};

// Marks that a search sets on cells, cleared all at once by moving to the next generation.
class CellMarks {
public:
    void next() {
        if (++generation_ == 0) {
            marks_.fill(0);
            generation_ = 1;
        }
    }
    bool marked(int cell) const { return marks_[cell] == generation_; }
    // True when the cell was not marked yet.
    bool mark(int cell) {
        if (marks_[cell] == generation_) return false;
        marks_[cell] = generation_;
        return true;
    }

private:
    std::array<uint32_t, kMaxCells> marks_{};
    uint32_t generation_ = 0;
};

// One set of marks per thread: every search position of a thread shares it.
CellMarks& threadMarks();

} // namespace quelda::flat
