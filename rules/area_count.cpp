#include "rules/area_count.h"

#include <algorithm>
#include <array>

namespace quelda {

namespace {

// Bit of each colour found on a region's border.
constexpr int kBordersBlack = 1;
constexpr int kBordersWhite = 2;

int ownerOfBorder(int borders) {
    if (borders == kBordersBlack) return kBlack;
    if (borders == kBordersWhite) return kWhite;
    return kEmpty;   // both colours, or only nobody's mystic stones and the edge
}

} // namespace

AreaCount countArea(const BoardPlane& baseBoard, int boardSize, BoardPlane* owners) {
    // The grid keeps one rim cell on every side of the largest board it can hold.
    const int n = std::clamp(boardSize, 0, kGridSize - 2);
    BoardPlane owner;   // rim everywhere until a point is counted
    std::array<bool, kGridSize * kGridSize> seen{};
    std::array<MovePoint, kGridSize * kGridSize> region;   // the flood's points, in the order found

    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) {
            const int code = baseBoard.at(c, r);
            if (code != kEmpty) {
                owner.set(c, r, code == kBlack || code == kWhite ? code : kEmpty);
                continue;
            }
            if (seen[c * kGridSize + r]) continue;
            // Flood the empty region from here, noting which colours border it.
            int size = 0, borders = 0;
            region[size++] = {c, r};
            seen[c * kGridSize + r] = true;
            for (int i = 0; i < size; ++i)
                for (const MovePoint q : neighboursOf(region[i])) {
                    if (!isOnBoard(n, q.column, q.row)) continue;
                    const int near = baseBoard.at(q);
                    if (near == kBlack) borders |= kBordersBlack;
                    if (near == kWhite) borders |= kBordersWhite;
                    if (near != kEmpty || seen[q.column * kGridSize + q.row]) continue;
                    seen[q.column * kGridSize + q.row] = true;
                    region[size++] = q;
                }
            const int regionOwner = ownerOfBorder(borders);
            for (int i = 0; i < size; ++i) owner.set(region[i], regionOwner);
        }

    AreaCount count;
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) {
            const int o = owner.at(c, r);
            if (o == kBlack) ++count.black;
            else if (o == kWhite) ++count.white;
            else ++count.neutral;
        }
    if (owners) *owners = owner;
    return count;
}

} // namespace quelda
