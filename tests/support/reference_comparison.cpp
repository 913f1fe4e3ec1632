/*
 * Copies a production position into the literal model and reports the first field in which two
 * such models differ. Copy and comparison cover the same fields, so a field added to one belongs
 * in the other as well. The helpers return an empty text for equality, and otherwise a line that
 * names the field and gives the production side first.
 */
#include "tests/support/reference_comparison.h"

#include <sstream>

namespace quelda::support {

reference::LiteralGameModel literalCopyOf(const GameModel& production) {
    // The constructor takes the board size; the assignments below replace the other compared
    // fields.
    reference::LiteralGameModel g(production.boardSize());
    g.displayBoard = production.displayBoard();
    g.holoBoard = production.holoBoard();
    g.baseBoard = production.baseBoard();
    g.scratchBoard = production.scratchBoard();
    g.changePermitted = production.changePermitted();
    g.moveCount = production.moveCount();
    g.captureCount = production.captureCount();
    g.lastMoveLabel = production.lastMoveLabel();
    g.lastMoveCode = production.lastMoveCode();
    g.holoStrings = production.holoStrings();
    g.baseStrings = production.baseStrings();
    g.scratchStrings = production.scratchStrings();
    g.moveList = production.moveList();
    g.recordModified = production.recordModified();
    return g;
}

namespace {

std::string planeDifference(const char* name, const BoardPlane& a, const BoardPlane& b) {
    // The scan covers the whole grid from index 0, not just the points of the board, so a stray
    // value outside the board counts as a difference too. It goes column by column: with
    // differences at (2, 9) and (3, 1), the one at (2, 9) is reported.
    for (int c = 0; c < kGridSize; ++c)
        for (int r = 0; r < kGridSize; ++r)
            if (a.at(c, r) != b.at(c, r)) {
                std::ostringstream out;
                out << name << " at (" << c << ", " << r << "): " << a.at(c, r) << " vs " << b.at(c, r);
                return out.str();
            }
    return "";
}

std::string listDifference(const char* name, const StringList& a, const StringList& b) {
    std::ostringstream out;
    // The sizes must agree before the loop, which uses the indices of a on b as well.
    if (a.size() != b.size()) {
        out << name << ": " << a.size() << " strings vs " << b.size();
        return out.str();
    }
    // Strings are matched by position in the list, so the same two strings in swapped order
    // already differ at string 0. The point counts in the message can be equal, when only the
    // points or their order differ.
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i].points == b[i].points)) {
            out << name << " string " << i << " differs (" << a[i].points.size() << " points vs "
                << b[i].points.size() << ")";
            return out.str();
        }
    return "";
}

// Both sides must have the same type T, with equality and stream output; a bool prints as 1 or 0.
template <class T>
std::string valueDifference(const char* name, const T& a, const T& b) {
    if (a == b) return "";
    std::ostringstream out;
    out << name << ": " << a << " vs " << b;
    return out.str();
}

// The whole record is compared, including entries beyond moveCount. Equal sizes in the message
// mean that some entry differs.
std::string recordDifference(const MoveList& a, const MoveList& b) {
    if (a == b) return "";
    std::ostringstream out;
    out << "moveList differs (" << a.size() << " vs " << b.size() << " entries)";
    return out.str();
}

} // namespace

std::string firstDifference(const GameModel& f, const reference::LiteralGameModel& o) {
    // All comparisons run before one is chosen, and their order here decides which is reported:
    // single values, then the record, the planes and the string lists. A differing moveCount
    // therefore hides a differing plane.
    const std::string differences[] = {
        valueDifference("boardSize", f.boardSize(), o.boardSize),
        valueDifference("moveCount", f.moveCount(), o.moveCount),
        valueDifference("captureCount", f.captureCount(), o.captureCount),
        valueDifference("changePermitted", f.changePermitted(), o.changePermitted),
        valueDifference("lastMoveLabel", f.lastMoveLabel(), o.lastMoveLabel),
        valueDifference("lastMoveCode", f.lastMoveCode(), o.lastMoveCode),
        valueDifference("recordModified", f.recordModified(), o.recordModified),
        recordDifference(f.moveList(), o.moveList),
        planeDifference("displayBoard", f.displayBoard(), o.displayBoard),
        planeDifference("holoBoard", f.holoBoard(), o.holoBoard),
        planeDifference("baseBoard", f.baseBoard(), o.baseBoard),
        planeDifference("scratchBoard", f.scratchBoard(), o.scratchBoard),
        listDifference("holoStrings", f.holoStrings(), o.holoStrings),
        listDifference("baseStrings", f.baseStrings(), o.baseStrings),
        listDifference("scratchStrings", f.scratchStrings(), o.scratchStrings),
    };
    for (const std::string& d : differences)
        if (!d.empty()) return d;
    return "";
}

} // namespace quelda::support
