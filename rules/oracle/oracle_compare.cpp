/*
 * Carries a production model's state over into a literal model, and names the first field in which
 * two such models disagree. The two functions cover the same set of fields and must stay in step:
 * a field missing from copyOf would keep the value the constructor gave it, and one missing from
 * firstDifference could diverge unnoticed. Neither changes the production model.
 */
#include "oracle_compare.h"

#include <sstream>

namespace quelda::oracle {

GameModel copyOf(const quelda::GameModel& fast) {
    // The constructor clears the position and the record for this board size, so the assignments
    // have to come after it.
    GameModel g(fast.boardSize);
    g.displayBoard = fast.displayBoard;
    g.holoBoard = fast.holoBoard;
    g.baseBoard = fast.baseBoard;
    g.scratchBoard = fast.scratchBoard;
    g.changePermitted = fast.changePermitted;
    g.moveCount = fast.moveCount;
    g.captureCount = fast.captureCount;
    g.lastMoveLabel = fast.lastMoveLabel;
    g.lastMoveCode = fast.lastMoveCode;
    // Building from iterators needs only convertible elements, not the same list type on both
    // sides, and keeps the strings in their order, which is part of the compared state.
    g.holoStrings = StringList(fast.holoStrings.begin(), fast.holoStrings.end());
    g.baseStrings = StringList(fast.baseStrings.begin(), fast.baseStrings.end());
    g.scratchStrings = StringList(fast.scratchStrings.begin(), fast.scratchStrings.end());
    g.moveList = fast.moveList;
    g.adjacentBlack = fast.adjacentBlack;
    g.adjacentWhite = fast.adjacentWhite;
    g.recordModified = fast.recordModified;
    return g;
}

namespace {

// Walks the whole grid, not just the playing area, so a differing rim cell counts too. The scan
// goes column by column: with differences at (3, 5) and (4, 1), it reports (3, 5).
std::string planeDifference(const char* name, const BoardPlane& a, const BoardPlane& b) {
    for (int c = 0; c < kGridSize; ++c)
        for (int r = 0; r < kGridSize; ++r)
            if (a.at(c, r) != b.at(c, r)) {
                std::ostringstream out;
                out << name << " at (" << c << ", " << r << "): " << a.at(c, r) << " vs " << b.at(c, r);
                return out.str();
            }
    return "";
}

template <class ListA, class ListB>
std::string listDifference(const char* name, const ListA& a, const ListB& b) {
    std::ostringstream out;
    // Equal sizes are settled first, so that index i is valid in both lists below.
    if (a.size() != b.size()) {
        out << name << ": " << a.size() << " strings vs " << b.size();
        return out.str();
    }
    // Strings are compared position by position: the same strings in another list order, or the
    // same points in another order within a string, count as a difference. The message gives sizes
    // only, so it can read "4 points vs 4".
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i].points == b[i].points)) {
            out << name << " string " << i << " differs (" << a[i].points.size() << " points vs "
                << b[i].points.size() << ")";
            return out.str();
        }
    return "";
}

// Both sides share one type T, which needs == and stream output; the empty string stands for
// agreement.
template <class T>
std::string valueDifference(const char* name, const T& a, const T& b) {
    if (a == b) return "";
    std::ostringstream out;
    out << name << ": " << a << " vs " << b;
    return out.str();
}

std::string pointsDifference(const char* name, const std::vector<MovePoint>& a,
                             const std::vector<MovePoint>& b) {
    // Vector equality includes order, so two lists of the same entries in another sequence differ,
    // and the message then shows equal counts.
    if (a == b) return "";
    std::ostringstream out;
    out << name << " differs (" << a.size() << " vs " << b.size() << " entries)";
    return out.str();
}

} // namespace

std::string firstDifference(const quelda::GameModel& f, const GameModel& o) {
    // Every comparison runs while the array is built; the order of the entries decides only which
    // difference is reported. In each message the production value stands left of "vs" and the
    // literal one right.
    const std::string differences[] = {
        valueDifference("boardSize", f.boardSize, o.boardSize),
        valueDifference("moveCount", f.moveCount, o.moveCount),
        valueDifference("captureCount", f.captureCount, o.captureCount),
        valueDifference("changePermitted", f.changePermitted, o.changePermitted),
        valueDifference("lastMoveLabel", f.lastMoveLabel, o.lastMoveLabel),
        valueDifference("lastMoveCode", f.lastMoveCode, o.lastMoveCode),
        valueDifference("recordModified", f.recordModified, o.recordModified),
        pointsDifference("moveList", f.moveList, o.moveList),
        planeDifference("displayBoard", f.displayBoard, o.displayBoard),
        planeDifference("holoBoard", f.holoBoard, o.holoBoard),
        planeDifference("baseBoard", f.baseBoard, o.baseBoard),
        planeDifference("scratchBoard", f.scratchBoard, o.scratchBoard),
        listDifference("holoStrings", f.holoStrings, o.holoStrings),
        listDifference("baseStrings", f.baseStrings, o.baseStrings),
        listDifference("scratchStrings", f.scratchStrings, o.scratchStrings),
        pointsDifference("adjacentBlack", f.adjacentBlack, o.adjacentBlack),
        pointsDifference("adjacentWhite", f.adjacentWhite, o.adjacentWhite),
    };
    for (const std::string& d : differences)
        if (!d.empty()) return d;
    return "";
}

} // namespace quelda::oracle
