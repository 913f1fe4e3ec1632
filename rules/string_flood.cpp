#include "rules/string_flood.h"

namespace quelda::detail {

namespace {

// A new flood takes a new number instead of clearing the tables: stones carry the number of the
// object that flooded them, liberties that of the string that counted them.
struct FloodMarks {
    std::array<uint32_t, kGridSize * kGridSize> stone{};
    std::array<uint32_t, kGridSize * kGridSize> liberty{};
    uint32_t lastSearch = 0, lastCount = 0;
};
thread_local FloodMarks marks;

constexpr int kStep[4] = {-kGridSize, kGridSize, -1, 1};   // left, right, up, down

// Cells inside the rim ring, whose four neighbours all lie in the grid.
bool inside(int cell) {
    const int column = cell / kGridSize, row = cell % kGridSize;
    return column >= 1 && column <= kGridSize - 2 && row >= 1 && row <= kGridSize - 2;
}

} // namespace

StringFlood::StringFlood(const BoardPlane& plane) : plane_(plane) {
    if (++marks.lastSearch == 0) {
        marks.stone.fill(0);
        marks.lastSearch = 1;
    }
    search_ = marks.lastSearch;
}

bool StringFlood::flood(MovePoint start) {
    cellCount_ = 0;
    liberties_ = 0;
    // Only points inside the rim: their neighbours lie in the grid.
    if (start.column < 1 || start.column > kGridSize - 2 || start.row < 1 || start.row > kGridSize - 2)
        return false;
    const int32_t* cell = plane_.cells().data();
    const int first = start.column * kGridSize + start.row;
    const int32_t value = cell[first];
    if (value == kEmpty || value == kRim || marks.stone[first] == search_) return false;
    if (++marks.lastCount == 0) {
        marks.liberty.fill(0);
        marks.lastCount = 1;
    }
    const uint32_t count = marks.lastCount;
    cells_[cellCount_++] = static_cast<int16_t>(first);
    marks.stone[first] = search_;
    for (int i = 0; i < cellCount_; ++i) {
        const int p = cells_[i];
        for (const int step : kStep) {
            const int q = p + step;
            if (cell[q] == kEmpty) {
                if (marks.liberty[q] != count) {
                    marks.liberty[q] = count;
                    ++liberties_;
                }
            } else if (cell[q] == value && marks.stone[q] != search_ && inside(q)) {
                marks.stone[q] = search_;
                cells_[cellCount_++] = static_cast<int16_t>(q);
            }
        }
    }
    return true;
}

int StringFlood::withoutLibertyAround(MovePoint p, std::vector<MovePoint>* first) {
    const auto neighbours = neighboursOf(p);
    const MovePoint around[5] = {p, neighbours[0], neighbours[1], neighbours[2], neighbours[3]};
    int count = 0;
    for (const MovePoint q : around) {
        const int32_t v = plane_.at(q);
        if ((v != kBlack && v != kWhite) || !flood(q) || liberties_ != 0) continue;
        if (++count == 1 && first) {
            first->clear();
            for (int i = 0; i < cellCount_; ++i) first->push_back({cells_[i] / kGridSize, cells_[i] % kGridSize});
        }
    }
    return count;
}

} // namespace quelda::detail
