#include "position/mystic_groups.h"

#include <optional>

#include "position/rule_faults.h"

namespace quelda::flat {

namespace {

// Cells carry the number of the flood that reached them; numbers below the search's first
// are from earlier searches.
struct Floods {
    std::array<uint32_t, kMaxCells> of{};
    uint32_t first = 1, current = 0;
    void next() {
        if (current > UINT32_MAX - 2 * kMaxCells) {
            of.fill(0);
            current = 0;
        }
        first = current + 1;
    }
    bool seen(int cell) const { return of[cell] >= first; }
};

// Whether a string has an eye region: a region of empty and opponent points that touches the
// string and no other stone of its colour, and either holds no opponent stone or holds an empty
// point with every empty point next to the string. Searched near the string only: a region is
// given up at the first other string of the colour it meets. Every cell whose code or string the
// search looks at goes into `reads`: the answer stands while none of them changes.
class EyeSearch {
public:
    EyeSearch(const Board& holo, const FlatStrings& strings, const Geometry& g, int barrier, int colour,
              Floods& floods, CellMask& reads)
        : holo_(holo), strings_(strings), g_(g), barrier_(barrier), colour_(colour), floods_(floods),
          reads_(reads) {
        floods_.next();
    }

    bool hasEye(int root) {
        int x = root;
        do {
            reads_.set(x);
            for (const int y : g_.neighbours(x)) {
                reads_.set(y);
                if (open(y) && !floods_.seen(y) && eyeRegionFrom(root, y)) return true;
            }
            x = strings_.next(x);
        } while (x != root);
        return false;
    }

private:
    bool open(int cell) const {
        const int v = holo_[cell];
        return cell != barrier_ && (v == 0 || v == -colour_);
    }

    bool eyeRegionFrom(int root, int start) {
        Floods& f = floods_;
        const uint32_t flood = ++f.current;
        int16_t stack[kMaxCells];
        int top = 0;
        stack[top++] = static_cast<int16_t>(start);
        f.of[start] = flood;
        bool opponents = false, empties = false, emptyAway = false;
        while (top > 0) {
            const int x = stack[--top];
            bool touchesString = false;
            for (const int y : g_.neighbours(x)) {
                reads_.set(y);
                if (y == barrier_) continue;
                if (holo_[y] == colour_) {
                    if (strings_.root(y) != root) return false;   // shared with another string
                    touchesString = true;
                } else if (open(y)) {
                    if (f.of[y] == flood) continue;
                    if (f.seen(y)) return false;                  // a region given up before
                    f.of[y] = flood;
                    stack[top++] = static_cast<int16_t>(y);
                }
            }
            if (holo_[x] == 0) {
                empties = true;
                if (!touchesString) emptyAway = true;
            } else {
                opponents = true;
            }
        }
        if (position_faults::active(position_faults::Fault::EyeRegionEmptyPointsIgnored)) emptyAway = false;
        return !opponents || (empties && !emptyAway);
    }

    const Board& holo_;
    const FlatStrings& strings_;
    const Geometry& g_;
    int barrier_;
    int colour_;
    Floods& floods_;
    CellMask& reads_;
};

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

int attributeGroups(const HoloView& board, int barrier, const EyeAnswers& known, EyeAnswers* learnt,
                    GroupColour* out) {
    const Board& holo = board.holo;
    const FlatStrings& strings = board.strings;
    const Geometry& g = board.g;
    // Each string's answer, asked once per attribution.
    thread_local CellMarks asked, eyes, counted, grouped;
    thread_local Floods floods;
    asked.next();
    eyes.next();
    auto hasEye = [&](int root, int colour) {
        if (asked.mark(root)) {
            int answer = known.find(root, barrier);
            if (answer < 0) {
                CellMask reads;
                answer = EyeSearch(holo, strings, g, barrier, colour, floods, reads).hasEye(root) ? 1 : 0;
                if (learnt) learnt->keep(root, answer == 1, reads);
            }
            if (answer == 1) eyes.mark(root);
        }
        return eyes.marked(root);
    };
    auto colourOf = [&](int group) {
        // Each adjacent string counts once for the group.
        counted.next();
        int b1 = 0, w1 = 0, b0 = 0, w0 = 0;
        int x = group;
        do {
            for (const int y : g.neighbours(x)) {
                const int v = holo[y];
                if (v != 1 && v != -1) continue;
                const int s = strings.root(y);
                if (!counted.mark(s)) continue;
                const bool eye = hasEye(s, v);
                if (v == 1) ++(eye ? b1 : b0);
                else ++(eye ? w1 : w0);
            }
            x = strings.next(x);
        } while (x != group);
        return decide(b1, w1, b0, w0);
    };
    grouped.next();
    int groups = 0;
    for (int i = 0; i < board.mysticCount; ++i) {
        const int root = strings.root(board.mystics[i]);
        if (grouped.mark(root)) out[groups++] = {static_cast<int16_t>(root), colourOf(root)};
    }
    return groups;
}

} // namespace quelda::flat
