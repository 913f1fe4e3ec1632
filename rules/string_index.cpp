#include "rules/string_index.h"

#include <algorithm>
#include <vector>

namespace quelda::detail {

bool StringOwners::build(const StringList& list, const BoardPlane& plane) {
    owner_.fill(-1);
    for (size_t s = 0; s < list.size(); ++s) {
        const auto& points = list[s].points;
        if (points.empty()) return false;
        const int value = plane.at(points.front());
        for (const MovePoint p : points) {
            if (!BoardPlane::inGrid(p.column, p.row) || plane.at(p) != value) return false;
            int16_t& o = owner_[cellOf(p)];
            if (o != -1) return false;
            o = static_cast<int16_t>(s);
        }
    }
    return true;
}

namespace {

// Working storage of the builder, kept between calls so that a build allocates nothing. A board
// point is added at most once, so no table outgrows the grid.
struct ScanBuild {
    static constexpr int kCells = kGridSize * kGridSize;
    std::array<int16_t, kCells> nextCell;   // the chain of a string's points
    std::array<int16_t, kCells> cellId;     // id given when the cell was added
    std::array<int16_t, kCells> parent, head, tail, size;   // per id; merged ids point onwards
    std::array<int16_t, kCells> lastTouch;  // step at which the id last ended the list
    std::array<int16_t, kCells> touchedAt;  // id that ended the list at each step
    int ids = 0, steps = 0;

    int find(int id) {
        while (parent[id] != id) {
            parent[id] = parent[parent[id]];
            id = parent[id];
        }
        return id;
    }
    int ownerOf(int cell) {
        const int id = cellId[cell];
        return id < 0 ? -1 : find(id);
    }
    int newId(int cell) {
        const int id = ids++;
        parent[id] = static_cast<int16_t>(id);
        head[id] = static_cast<int16_t>(cell);
        tail[id] = static_cast<int16_t>(cell);
        size[id] = 1;
        lastTouch[id] = -1;
        nextCell[cell] = -1;
        cellId[cell] = static_cast<int16_t>(id);
        return id;
    }
    void append(int id, int cell) {
        nextCell[tail[id]] = static_cast<int16_t>(cell);
        nextCell[cell] = -1;
        tail[id] = static_cast<int16_t>(cell);
        ++size[id];
        cellId[cell] = static_cast<int16_t>(id);
    }
    void absorb(int id, int other) {
        nextCell[tail[id]] = head[other];
        tail[id] = tail[other];
        size[id] = static_cast<int16_t>(size[id] + size[other]);
        parent[other] = static_cast<int16_t>(id);
    }
};

// The point of every cell number, so that writing a list out needs no division.
const std::array<MovePoint, kGridSize * kGridSize>& pointsOfCells() {
    static const auto points = [] {
        std::array<MovePoint, kGridSize * kGridSize> p;
        for (int cell = 0; cell < kGridSize * kGridSize; ++cell) p[cell] = {cell / kGridSize, cell % kGridSize};
        return p;
    }();
    return points;
}

} // namespace

void buildStringsInScanOrder(StringList& list, const BoardPlane& values, int n, int32_t unfilled,
                             const CellMask& added) {
    thread_local ScanBuild b;
    b.cellId.fill(-1);
    b.ids = 0;
    b.steps = 0;

    // Neighbours in the grid's cell numbers: left, right, up, down.
    constexpr int kStep[4] = {-kGridSize, kGridSize, -1, 1};
    const int32_t* value = values.cells().data();
    const int last = std::min(n, kGridSize - 2);
    for (int c = 1; c <= last; ++c) {
        const int columnStart = c * kGridSize;
        for (int r = 1; r <= last; ++r) {
            const int cell = columnStart + r;
            if (!added[cell]) continue;
            const int32_t v = value[cell];
            // What addStoneToStrings sees at this moment: left and up (on the board or the rim)
            // hold their values, right and down still the fill value when they lie on the board.
            const bool equal[4] = {value[cell - kGridSize] == v,
                                   (c < last ? unfilled : value[cell + kGridSize]) == v,
                                   value[cell - 1] == v, (r < last ? unfilled : value[cell + 1]) == v};
            const int first = equal[0] ? 0 : equal[1] ? 1 : equal[2] ? 2 : equal[3] ? 3 : -1;
            int home = first < 0 ? -1 : b.ownerOf(cell + kStep[first]);
            if (home < 0)
                home = b.newId(cell);
            else
                b.append(home, cell);
            for (int i = first + 1; first >= 0 && i < 4; ++i) {
                if (!equal[i]) continue;
                const int other = b.ownerOf(cell + kStep[i]);
                if (other < 0 || other == home) continue;
                b.absorb(home, other);
            }
            b.lastTouch[home] = static_cast<int16_t>(b.steps);
            b.touchedAt[b.steps++] = static_cast<int16_t>(home);
        }
    }

    // Every addition moves its string to the tail, so the list is ordered by the step at which
    // each surviving string was last touched.
    const auto& pointOf = pointsOfCells();
    size_t count = 0;
    for (int step = 0; step < b.steps; ++step) {
        const int id = b.touchedAt[step];
        if (b.parent[id] != id || b.lastTouch[id] != step) continue;
        if (count == list.size()) list.emplace_back();
        auto& points = list[count++].points;
        points.resize(static_cast<size_t>(b.size[id]));
        MovePoint* out = points.data();
        for (int cell = b.head[id]; cell >= 0; cell = b.nextCell[cell]) *out++ = pointOf[cell];
    }
    list.resize(count);
}

bool encodeStrings(const StringList& list, std::vector<uint16_t>& out) {
    out.clear();
    for (const StoneString& s : list) {
        out.push_back(static_cast<uint16_t>(s.points.size()));
        for (const MovePoint p : s.points) {
            if (!BoardPlane::inGrid(p.column, p.row)) return false;
            out.push_back(static_cast<uint16_t>(cellOf(p)));
        }
    }
    return true;
}

void decodeStrings(const std::vector<uint16_t>& in, StringList& list) {
    size_t count = 0;
    for (size_t i = 0; i < in.size();) {
        const size_t size = in[i++];
        if (count == list.size()) list.emplace_back();
        auto& points = list[count++].points;
        points.clear();
        for (size_t k = 0; k < size; ++k, ++i) points.push_back({in[i] / kGridSize, in[i] % kGridSize});
    }
    list.resize(count);
}

} // namespace quelda::detail
