#pragma once
// What a navigation step must rebuild, captured for comparison, and a text picture of a plane.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "rules/consistency.h"
#include "rules/game_model.h"

namespace quelda {

struct PositionSnapshot {
    int moveCount = 0;
    BoardPlane display, holo, base;
    StringList holoStrings, baseStrings;
    std::string label, code;

    friend bool operator==(const PositionSnapshot&, const PositionSnapshot&) = default;
};

inline PositionSnapshot snapshotOf(const GameModel& g) {
    return {g.moveCount(),   g.displayBoard(), g.holoBoard(),     g.baseBoard(),
            g.holoStrings(), g.baseStrings(),  g.lastMoveLabel(), g.lastMoveCode()};
}

// The strings of a list as sorted point sets, sorted: what the list holds, whatever its order.
inline std::vector<std::vector<std::pair<int, int>>> stringSets(const StringList& list) {
    std::vector<std::vector<std::pair<int, int>>> sets;
    for (const StoneString& s : list) {
        std::vector<std::pair<int, int>> points;
        for (const MovePoint p : s.points) points.emplace_back(p.column, p.row);
        std::sort(points.begin(), points.end());
        sets.push_back(std::move(points));
    }
    std::sort(sets.begin(), sets.end());
    return sets;
}

// Rows top to bottom, one char per point: . empty, X black, O white, * mystic (2 or 7),
// B / W mystic attributed to black / white on the display plane, # rim.
inline std::string picture(const BoardPlane& plane, int n) {
    std::string out;
    for (int row = 1; row <= n; ++row) {
        for (int column = 1; column <= n; ++column) {
            switch (plane.at(column, row)) {
            case kEmpty: out += '.'; break;
            case kBlack: out += 'X'; break;
            case kWhite: out += 'O'; break;
            case kMysticBase:
            case kMysticHolo: out += '*'; break;
            case kDisplayMysticBlack: out += 'B'; break;
            case kDisplayMysticWhite: out += 'W'; break;
            case kRim: out += '#'; break;
            default: out += '?'; break;
            }
        }
        out += '\n';
    }
    return out;
}

inline bool rimIntact(const BoardPlane& plane, int n) {
    for (int c = 0; c < kGridSize; ++c)
        for (int r = 0; r < kGridSize; ++r)
            if (!isOnBoard(n, c, r) && plane.at(c, r) != kRim) return false;
    return true;
}

inline void PrintTo(const PositionSnapshot& s, std::ostream* os) {
    *os << "moveCount " << s.moveCount << " label " << s.label << " code " << s.code
        << "\ndisplay\n" << picture(s.display, 19) << "holo\n" << picture(s.holo, 19);
}

} // namespace quelda
