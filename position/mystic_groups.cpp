#include "position/mystic_groups.h"

#include "position/rule_faults.h"

namespace quelda::flat {

namespace {

constexpr int8_t kMystic = 7;

// Marks the roots of the strings of `colour` that have an eye region: a region of empty and
// opponent points that touches that string and no other stone of its colour, and either holds
// no opponent stone or holds an empty point with every empty point next to the string. One
// flood over all the regions: a region touching a single string has its empty points "inner"
// exactly when they touch no stone of the colour.
void markEyeStrings(const Board& holo, const FlatStrings& strings, const Geometry& g, int barrier,
                    int colour, CellMarks& visited, CellMarks& eyes) {
    int16_t stack[kMaxCells];
    visited.next();
    const auto open = [&](int cell) {
        const int v = holo[cell];
        return cell != barrier && (v == 0 || v == -colour);
    };
    for (int c = g.stride; c < g.cells() - g.stride; ++c) {
        if (!open(c) || !visited.mark(c)) continue;
        int top = 0;
        stack[top++] = static_cast<int16_t>(c);
        int only = -1;
        bool several = false, opponents = false, empties = false, emptyAway = false;
        while (top > 0) {
            const int x = stack[--top];
            bool touchesColour = false;
            for (const int y : g.neighbours(x)) {
                if (y == barrier) continue;
                if (holo[y] == colour) {
                    touchesColour = true;
                    const int s = strings.root(y);
                    if (only < 0) only = s;
                    else if (s != only) several = true;
                } else if (open(y) && visited.mark(y)) {
                    stack[top++] = static_cast<int16_t>(y);
                }
            }
            if (holo[x] == 0) {
                empties = true;
                if (!touchesColour) emptyAway = true;
            } else {
                opponents = true;
            }
        }
        if (position_faults::active(position_faults::Fault::EyeRegionEmptyPointsIgnored)) emptyAway = false;
        if (only >= 0 && !several && (!opponents || (empties && !emptyAway))) eyes.mark(only);
    }
}

int8_t decide(int b1, int w1, int b0, int w0) {
    if (b1 + w1 == 0) return 2;
    if (b1 > w1) return 1;
    if (w1 > b1) return -1;
    if (position_faults::active(position_faults::Fault::AttributionTieIgnored)) return 2;
    if (b0 > w0) return 1;
    if (w0 > b0) return -1;
    return 2;
}

} // namespace

int attributeGroups(const Board& holo, const FlatStrings& holoStrings, const Geometry& g, int barrier,
                    GroupColour* out) {
    thread_local CellMarks visited, eyes, counted;
    bool eyesKnown = false;
    int groups = 0;
    for (int c = g.stride; c < g.cells() - g.stride; ++c) {
        if (holo[c] != kMystic || holoStrings.root(c) != c) continue;
        if (!eyesKnown) {
            eyes.next();
            markEyeStrings(holo, holoStrings, g, barrier, 1, visited, eyes);
            markEyeStrings(holo, holoStrings, g, barrier, -1, visited, eyes);
            eyesKnown = true;
        }
        // Each adjacent string counts once for the group.
        counted.next();
        int b1 = 0, w1 = 0, b0 = 0, w0 = 0;
        int x = c;
        do {
            for (const int y : g.neighbours(x)) {
                const int v = holo[y];
                if (v != 1 && v != -1) continue;
                const int s = holoStrings.root(y);
                if (!counted.mark(s)) continue;
                const bool eye = eyes.marked(s);
                if (v == 1) ++(eye ? b1 : b0);
                else ++(eye ? w1 : w0);
            }
            x = holoStrings.next(x);
        } while (x != c);
        out[groups++] = {static_cast<int16_t>(c), decide(b1, w1, b0, w0)};
    }
    return groups;
}

} // namespace quelda::flat
