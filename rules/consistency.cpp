#include "consistency.h"

#include <array>
#include <sstream>

namespace quelda {

namespace {

std::string describe(const char* what, const char* plane, MovePoint p) {
    std::ostringstream out;
    out << what << " on " << plane << " at (" << p.column << ", " << p.row << ")";
    return out.str();
}

std::string checkList(const BoardPlane& plane, const StringList& list, int n, const char* name) {
    std::array<int, kGridSize * kGridSize> owner;
    owner.fill(-1);
    for (size_t s = 0; s < list.size(); ++s) {
        const StoneString& string = list[s];
        if (string.points.empty()) return describe("empty string", name, {0, 0});
        const int value = plane.at(string.points.front());
        for (const MovePoint p : string.points) {
            if (!isOnBoard(n, p.column, p.row)) return describe("string point off the board", name, p);
            if (plane.at(p) != value || value == kEmpty) return describe("mixed string", name, p);
            int& o = owner[p.column * kGridSize + p.row];
            if (o != -1) return describe("stone in two strings", name, p);
            o = static_cast<int>(s);
        }
    }
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) {
            const MovePoint p{c, r};
            const int value = plane.at(p);
            const int o = owner[c * kGridSize + r];
            if (value != kEmpty && o == -1) return describe("stone without string", name, p);
            // Maximal and connected: equal neighbours share the string.
            for (const MovePoint q : neighboursOf(p))
                if (value != kEmpty && plane.at(q) == value && owner[q.column * kGridSize + q.row] != o)
                    return describe("equal neighbours in different strings", name, p);
        }
    // Connected: each string's points reach each other through the string.
    std::array<bool, kGridSize * kGridSize> seen{};
    std::vector<MovePoint> reached;
    for (size_t s = 0; s < list.size(); ++s) {
        const StoneString& string = list[s];
        const MovePoint first = string.points.front();
        reached.assign(1, first);
        seen[first.column * kGridSize + first.row] = true;
        for (size_t i = 0; i < reached.size(); ++i)
            for (const MovePoint q : neighboursOf(reached[i])) {
                const int at = q.column * kGridSize + q.row;
                if (owner[at] == static_cast<int>(s) && !seen[at]) {
                    seen[at] = true;
                    reached.push_back(q);
                }
            }
        if (reached.size() != string.points.size()) return describe("string not connected", name, first);
    }
    return "";
}

std::string checkRim(const BoardPlane& plane, int n, const char* name) {
    for (int c = 0; c < kGridSize; ++c)
        for (int r = 0; r < kGridSize; ++r)
            if (!isOnBoard(n, c, r) && plane.at(c, r) != kRim) return describe("rim damaged", name, {c, r});
    return "";
}

} // namespace

std::string checkConsistency(const GameModel& game) {
    const int n = game.boardSize;
    for (const std::string& fault :
         {checkRim(game.holoBoard, n, "holoBoard"), checkRim(game.baseBoard, n, "baseBoard"),
          checkList(game.holoBoard, game.holoStrings, n, "holoBoard"),
          checkList(game.baseBoard, game.baseStrings, n, "baseBoard")})
        if (!fault.empty()) return fault;
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) {
            const int holo = game.holoBoard.at(c, r);
            const int base = game.baseBoard.at(c, r);
            if ((holo == kEmpty) != (base == kEmpty))
                return describe("holographic and base boards disagree", "holoBoard", {c, r});
        }
    if (game.moveCount < 0 || game.moveCount > static_cast<int>(game.moveList.size()))
        return "moveCount outside the record";
    return "";
}

} // namespace quelda
