#pragma once
// A set of cells kept as a list in no set order, with each cell's place in it, so that adding,
// removing and drawing one at random cost the same on every board. Plain arrays: copying is one
// memcpy.

#include <array>
#include <cstdint>

#include "position/flat_strings.h"

namespace quelda::flat {

class CellList {
public:
    void clear() { count_ = 0; }
    // `cell` must not be in the list.
    void add(int cell) {
        slot_[cell] = static_cast<int16_t>(count_);
        cells_[count_++] = static_cast<int16_t>(cell);
    }
    // `cell` must be in the list; the last cell takes its place.
    void remove(int cell) {
        const int slot = slot_[cell];
        const int16_t last = cells_[--count_];
        cells_[slot] = last;
        slot_[last] = static_cast<int16_t>(slot);
    }
    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const int16_t* data() const { return cells_.data(); }
    int operator[](int i) const { return cells_[i]; }

private:
    std::array<int16_t, kMaxCells> cells_;
    std::array<int16_t, kMaxCells> slot_;
    int count_ = 0;
};

} // namespace quelda::flat
