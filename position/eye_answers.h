#pragma once
// Each string's answer to "has it an eye region?", kept from one attribution to the next together
// with the cells the search for it read, and forgotten as soon as one of those cells changes on
// the holographic board. Recolouring a mystic group changes nothing there, so only the stone of a
// move and the stones a capture takes make answers go.

#include <array>
#include <cstdint>

#include "position/flat_strings.h"

namespace quelda::flat {

// A set of cells of a board up to 19 lines, border included, one bit per cell: 9 x 9 fits in two
// words and 19 x 19 in seven. `words` is how many a board of its size uses.
struct CellMask {
    static constexpr int kWords = (kMaxCells + 63) / 64;
    std::array<uint64_t, kWords> bits{};

    static int wordsFor(const Geometry& g) { return (g.cells() + 63) / 64; }
    void set(int cell) { bits[cell >> 6] |= uint64_t{1} << (cell & 63); }
    bool has(int cell) const { return (bits[cell >> 6] >> (cell & 63)) & 1; }
    bool meets(const CellMask& other, int words) const {
        uint64_t common = 0;
        for (int i = 0; i < words; ++i) common |= bits[i] & other.bits[i];
        return common != 0;
    }
};

class EyeAnswers {
public:
    static constexpr int kCapacity = 64;

    void reset(const Geometry& g);
    // Drops every answer that read a cell of `touched`.
    void forget(const CellMask& touched);
    // The kept answer of the string `root`: 1 it has an eye region, 0 it has none, -1 unknown
    // (never asked since the last change it read, or it read `barrier`, a cell a trial fills).
    int find(int root, int barrier) const {
        const int slot = slot_[root];
        if (slot < 0 || (barrier >= 0 && entries_[slot].reads.has(barrier))) return -1;
        return entries_[slot].eye ? 1 : 0;
    }
    // Keeps an answer found afresh (nothing when the table is full).
    void keep(int root, bool eye, const CellMask& reads);

private:
    struct Entry {
        CellMask reads;
        int16_t root;
        bool eye;
    };
    std::array<Entry, kCapacity> entries_;
    std::array<int8_t, kMaxCells> slot_;
    int count_ = 0;
    int words_ = CellMask::kWords;
};

} // namespace quelda::flat
