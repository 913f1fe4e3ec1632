#include "eye_regions.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quelda::detail {

void markEyeStrings(const BoardPlane& holo, int n, int k, const StringOwners& owners,
                    std::vector<uint8_t>& eye) {
    const int last = std::min(n, kGridSize - 1);
    auto onBoard = [last](MovePoint p) {
        return p.column >= 1 && p.column <= last && p.row >= 1 && p.row <= last;
    };
    // The open points of colour k; off the board everything bounds a region (the open plane of
    // the literal test holds the rim code there, whatever the holographic rim holds).
    auto isOpen = [&](MovePoint p) {
        if (!onBoard(p)) return false;
        const int v = holo.at(p);
        return v == kEmpty || v == -k;
    };
    auto isOwnStone = [&](MovePoint p) { return onBoard(p) && holo.at(p) == k; };

    thread_local std::array<uint8_t, kGridSize * kGridSize> visited;
    thread_local std::vector<MovePoint> region;
    visited.fill(0);
    for (int c = 1; c <= last; ++c)
        for (int r = 1; r <= last; ++r) {
            const MovePoint start{c, r};
            if (visited[cellOf(start)] || !isOpen(start)) continue;
            // Flood the region from its first point in the scan.
            region.clear();
            region.push_back(start);
            visited[cellOf(start)] = 1;
            for (size_t i = 0; i < region.size(); ++i)
                for (const MovePoint q : neighboursOf(region[i]))
                    if (isOpen(q) && !visited[cellOf(q)]) {
                        visited[cellOf(q)] = 1;
                        region.push_back(q);
                    }

            // The k stones it touches: all of one string, or it counts for nobody.
            int string = -1;
            bool countsForNobody = false;
            int opponents = 0, empties = 0;
            bool anyInner = false, innerAllOpponents = true;
            for (const MovePoint p : region) {
                const int v = holo.at(p);
                if (v == -k) ++opponents;
                if (v == kEmpty) ++empties;
                bool touchesOwn = false;
                for (const MovePoint q : neighboursOf(p)) {
                    if (!isOwnStone(q)) continue;
                    touchesOwn = true;
                    const int o = owners.at(q);
                    if (o < 0 || (string >= 0 && o != string)) countsForNobody = true;
                    string = o;
                }
                if (!touchesOwn) {
                    anyInner = true;
                    if (v != -k) innerAllOpponents = false;
                }
            }
            if (countsForNobody || string < 0) continue;
            // Inner points touch no stone of the string, which here means no k stone at all.
            const bool qualifies =
                opponents == 0 || (empties != 0 && (!anyInner || innerAllOpponents));
            if (qualifies) eye[string] = 1;
        }
}

} // namespace quelda::detail
