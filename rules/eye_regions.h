#pragma once
// Eye regions found only where they are asked about.
//
// hasEyeRegion(S) asks whether some open region of S's colour (a maximal connected set of points
// that are empty or hold the opponent's stones) touches S, touches no other stone of S's colour,
// and either holds no opponent stone, or holds an empty point while every point of it that
// touches no stone of S is an opponent stone. Whether a region qualifies for S depends on S only
// through "the stones of S's colour it touches are all S's and there is one": a region touches
// either no such stone, the stones of one string, or those of several, and only in the middle
// case does it count, for that one string.
//
// So a region is judged once, the first time a string next to it is asked about, and a flood
// through it stops as soon as it meets a second string of the colour: on a crowded board most
// regions touch several strings and are given up after a few points, and the attribution only
// asks about the strings next to mystic stones.

#include <array>
#include <cstdint>
#include <vector>

#include "rules/string_index.h"

namespace quelda::detail {

class EyeRegionSearch {
public:
    // Strings of `colour` (1 or -1) on the n x n points of holoBoard; `owners` is the partition
    // of the holographic strings (StringOwners::build succeeded). Both must outlive the search.
    EyeRegionSearch(const BoardPlane& holoBoard, int n, int colour, const StringOwners& owners);

    // Whether string `index` of that partition, holding `points`, has an eye region.
    bool hasEye(int index, const std::vector<MovePoint>& points);

private:
    static constexpr int kCells = kGridSize * kGridSize;
    // A region given up before its end is closed for every string: `string` -1.
    struct Region {
        int16_t string;
        bool qualifies;
    };

    bool isOpen(int cell) const;
    bool isOwn(int cell) const;
    int flood(int start);

    const int32_t* value_;
    const std::array<uint8_t, kCells>& onBoard_;
    int colour_;
    const StringOwners& owners_;
    int regionAt(int cell) const;   // -1 until a flood reaches the cell
    void setRegion(int cell, int region);

    uint32_t search_;                // this search's mark in the shared table below
    std::array<int16_t, kCells> queue_;
    std::array<Region, kCells> regions_;   // a region holds a cell of its own
    int regionCount_ = 0;
};

} // namespace quelda::detail
