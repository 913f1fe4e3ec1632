#include "mcts/string_reading.h"

#include <array>

namespace quelda::mcts {

namespace {

int indexOf(MovePoint p) { return p.column * kGridSize + p.row; }

} // namespace

StringReading readString(const SearchPosition& position, MovePoint p, int enough) {
    StringReading reading;
    reading.colour = position.baseAt(p);
    if (reading.colour == 0 || reading.colour == kRim) return reading;
    std::array<uint8_t, kGridSize * kGridSize> seen{};
    std::array<MovePoint, kGridSize * kGridSize> stack;
    int top = 0;
    stack[top++] = p;
    seen[indexOf(p)] = 1;
    while (top > 0) {
        const MovePoint q = stack[--top];
        ++reading.size;
        if (reading.anchor < 0 || indexOf(q) < reading.anchor) reading.anchor = indexOf(q);
        MovePoint around[4];
        neighbours(q, around);
        for (const MovePoint n : around) {
            uint8_t& mark = seen[indexOf(n)];
            if (mark) continue;
            const int code = position.baseAt(n);
            if (code == reading.colour) {
                mark = 1;
                stack[top++] = n;
            } else if (code == 0) {
                mark = 1;
                if (reading.liberties == 0) reading.liberty = n;
                if (reading.liberties < enough) ++reading.liberties;
            }
        }
    }
    return reading;
}

PointTactics readTactics(const SearchPosition& position, MovePoint p, int player) {
    PointTactics tactics;
    MovePoint around[4];
    neighbours(p, around);
    int freeAround = 0;
    bool joinsSafeString = false;
    int anchors[4];
    int countedStrings = 0;
    for (const MovePoint n : around) {
        const int code = position.baseAt(n);
        if (code == 0) {
            ++freeAround;
            continue;
        }
        if (code != player && code != -player) continue;
        // A string met twice around the point is counted once.
        const StringReading string = readString(position, n, 2);
        bool seenBefore = false;
        for (int i = 0; i < countedStrings; ++i) seenBefore |= anchors[i] == string.anchor;
        if (seenBefore) continue;
        anchors[countedStrings++] = string.anchor;
        if (code == -player && string.liberties == 1) tactics.captures += string.size;
        if (code == player) {
            if (string.liberties == 1)
                tactics.rescued += string.size;
            else
                joinsSafeString = true;
        }
    }
    tactics.selfAtari = tactics.captures == 0 && !joinsSafeString && freeAround <= 1;
    return tactics;
}

} // namespace quelda::mcts
