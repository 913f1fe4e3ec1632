#include "rules/eye_regions.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quelda::detail {

void markEyeStrings(const BoardPlane& holo, int n, int colour, const StringOwners& owners,
                    std::vector<uint8_t>& eye) {
    // Every cell classed once: open (empty or the opponent's), a stone of the colour, or a bound.
    // Off the board everything bounds a region: an open plane holds the rim code there, whatever
    // the holographic rim holds.
    enum : uint8_t { kBound, kOpen, kOwn, kDone };
    constexpr int kStep[4] = {-kGridSize, kGridSize, -1, 1};   // left, right, up, down
    thread_local std::array<uint8_t, kGridSize * kGridSize> kind;
    thread_local std::array<int16_t, kGridSize * kGridSize> region;
    kind.fill(kBound);
    const int32_t* value = holo.cells().data();
    const int last = std::min(n, kGridSize - 2);
    for (int c = 1; c <= last; ++c)
        for (int r = 1; r <= last; ++r) {
            const int cell = c * kGridSize + r;
            const int32_t v = value[cell];
            kind[cell] = (v == kEmpty || v == -colour) ? kOpen : v == colour ? kOwn : kBound;
        }

    for (int c = 1; c <= last; ++c)
        for (int r = 1; r <= last; ++r) {
            const int start = c * kGridSize + r;
            if (kind[start] != kOpen) continue;
            // Flood the region from its first point in the scan, and look at the stones of the
            // colour it touches on the way: all of one string, or it counts for nobody.
            int size = 0;
            region[size++] = static_cast<int16_t>(start);
            kind[start] = kDone;
            int string = -1;
            bool countsForNobody = false;
            int opponents = 0, empties = 0;
            bool anyInner = false, innerAllOpponents = true;
            for (int i = 0; i < size; ++i) {
                const int p = region[i];
                const int32_t v = value[p];
                if (v == -colour) ++opponents;
                if (v == kEmpty) ++empties;
                bool touchesOwn = false;
                for (const int step : kStep) {
                    const int q = p + step;
                    if (kind[q] == kOpen) {
                        kind[q] = kDone;
                        region[size++] = static_cast<int16_t>(q);
                    } else if (kind[q] == kOwn) {
                        touchesOwn = true;
                        const int o = owners.atCell(q);
                        if (o < 0 || (string >= 0 && o != string)) countsForNobody = true;
                        string = o;
                    }
                }
                if (!touchesOwn) {
                    anyInner = true;
                    if (v != -colour) innerAllOpponents = false;
                }
            }
            if (countsForNobody || string < 0) continue;
            // Inner points touch no stone of the string, which here means no stone of the colour.
            const bool qualifies =
                opponents == 0 || (empties != 0 && (!anyInner || innerAllOpponents));
            if (qualifies) eye[string] = 1;
        }
}

} // namespace quelda::detail
