#include "rules/eye_regions.h"

#include <algorithm>

namespace quelda::detail {

namespace {

// Which cells are points of an n x n board: off it everything bounds a region, whatever a plane
// holds there (a pass can leave its code on the rim).
const std::array<uint8_t, kGridSize * kGridSize>& boardCells(int n) {
    thread_local int size = -1;
    thread_local std::array<uint8_t, kGridSize * kGridSize> cells;
    if (size != n) {
        cells.fill(0);
        const int last = std::min(n, kGridSize - 2);
        for (int c = 1; c <= last; ++c)
            for (int r = 1; r <= last; ++r) cells[c * kGridSize + r] = 1;
        size = n;
    }
    return cells;
}

constexpr int kStep[4] = {-kGridSize, kGridSize, -1, 1};   // left, right, up, down

// The region each cell belongs to, with the search that found it: a new search only takes a new
// mark instead of clearing the table. Two searches at a time (one per colour) take marks of
// their own, so they never read each other's regions.
struct RegionMarks {
    std::array<uint32_t, kGridSize * kGridSize> search{};
    std::array<int16_t, kGridSize * kGridSize> region{};
    uint32_t lastSearch = 0;
};
thread_local RegionMarks marks;

} // namespace

EyeRegionSearch::EyeRegionSearch(const BoardPlane& holoBoard, int n, int colour, const StringOwners& owners)
    : value_(holoBoard.cells().data()), onBoard_(boardCells(n)), colour_(colour), owners_(owners) {
    if (++marks.lastSearch == 0) {
        marks.search.fill(0);
        marks.lastSearch = 1;
    }
    search_ = marks.lastSearch;
}

int EyeRegionSearch::regionAt(int cell) const {
    return marks.search[cell] == search_ ? marks.region[cell] : -1;
}

void EyeRegionSearch::setRegion(int cell, int region) {
    marks.search[cell] = search_;
    marks.region[cell] = static_cast<int16_t>(region);
}

bool EyeRegionSearch::isOpen(int cell) const {
    return onBoard_[cell] && (value_[cell] == kEmpty || value_[cell] == -colour_);
}

bool EyeRegionSearch::isOwn(int cell) const { return onBoard_[cell] && value_[cell] == colour_; }

bool EyeRegionSearch::hasEye(int index, const std::vector<MovePoint>& points) {
    for (const MovePoint p : points) {
        if (!BoardPlane::inGrid(p.column, p.row)) continue;
        const int cell = cellOf(p);
        for (const int step : kStep) {
            const int q = cell + step;
            if (q < 0 || q >= kCells || !isOpen(q)) continue;
            const int known = regionAt(q);
            const int region = known >= 0 ? known : flood(q);
            if (regions_[region].string == index && regions_[region].qualifies) return true;
        }
    }
    return false;
}

int EyeRegionSearch::flood(int start) {
    const auto id = static_cast<int16_t>(regionCount_++);
    regions_[id] = Region{-1, false};
    int size = 0;
    queue_[size++] = static_cast<int16_t>(start);
    setRegion(start, id);
    int string = -1;
    int opponents = 0, empties = 0;
    bool anyInner = false, innerAllOpponents = true;
    for (int i = 0; i < size; ++i) {
        const int p = queue_[i];
        const int32_t v = value_[p];
        if (v == kEmpty) ++empties; else ++opponents;
        bool touchesOwn = false;
        for (const int step : kStep) {
            const int q = p + step;   // board points keep their neighbours inside the grid
            if (isOpen(q)) {
                const int reached = regionAt(q);
                if (reached == id) continue;
                // Points already reached belong to a region given up earlier: this is that one.
                if (reached >= 0) return id;
                setRegion(q, id);
                queue_[size++] = static_cast<int16_t>(q);
            } else if (isOwn(q)) {
                touchesOwn = true;
                const int owner = owners_.atCell(q);
                if (owner < 0 || (string >= 0 && owner != string)) return id;   // counts for nobody
                string = owner;
            }
        }
        if (!touchesOwn) {
            anyInner = true;
            if (v == kEmpty) innerAllOpponents = false;
        }
    }
    // Inner points touch no stone of the string, which here means no stone of the colour.
    regions_[id].string = static_cast<int16_t>(string);
    regions_[id].qualifies = opponents == 0 || (empties != 0 && (!anyInner || innerAllOpponents));
    return id;
}

} // namespace quelda::detail
