#include "rules/consistency.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "rules/mystic_attribution.h"
#include "rules/string_index.h"

namespace quelda {

namespace {

using CellNumbers = std::array<int, kGridSize * kGridSize>;

int cellOf(MovePoint p) { return p.column * kGridSize + p.row; }

std::string describe(const char* what, const char* plane, MovePoint p) {
    std::ostringstream out;
    out << what << " on " << plane << " at (" << p.column << ", " << p.row << ")";
    return out.str();
}

std::string describeCodes(const char* what, const GameModel& game, MovePoint p) {
    std::ostringstream out;
    out << what << " at (" << p.column << ", " << p.row << "): holo " << game.holoBoard().at(p)
        << ", base " << game.baseBoard().at(p) << ", display " << game.displayBoard().at(p);
    return out.str();
}

std::string checkList(const BoardPlane& plane, const StringList& list, int n, const char* name) {
    CellNumbers owner;
    owner.fill(-1);
    for (size_t s = 0; s < list.size(); ++s) {
        const StoneString& string = list[s];
        if (string.points.empty()) return describe("empty string", name, {0, 0});
        const int value = plane.at(string.points.front());
        for (const MovePoint p : string.points) {
            if (!isOnBoard(n, p.column, p.row)) return describe("string point off the board", name, p);
            if (plane.at(p) != value || value == kEmpty) return describe("mixed string", name, p);
            int& o = owner[cellOf(p)];
            if (o != -1) return describe("stone in two strings", name, p);
            o = static_cast<int>(s);
        }
    }
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) {
            const MovePoint p{c, r};
            const int value = plane.at(p);
            const int o = owner[cellOf(p)];
            if (value != kEmpty && o == -1) return describe("stone without string", name, p);
            // Maximal and connected: equal neighbours share the string.
            for (const MovePoint q : neighboursOf(p))
                if (value != kEmpty && plane.at(q) == value && owner[cellOf(q)] != o)
                    return describe("equal neighbours in different strings", name, p);
        }
    // Connected: each string's points reach each other through the string.
    std::array<bool, kGridSize * kGridSize> seen{};
    std::vector<MovePoint> reached;
    for (size_t s = 0; s < list.size(); ++s) {
        const StoneString& string = list[s];
        const MovePoint first = string.points.front();
        reached.assign(1, first);
        seen[cellOf(first)] = true;
        for (size_t i = 0; i < reached.size(); ++i)
            for (const MovePoint q : neighboursOf(reached[i])) {
                const int at = cellOf(q);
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

// A pass leaves its colour code in its rim cell of the display until the board is next reset.
std::string checkDisplayRim(const GameModel& game) {
    const int n = game.boardSize();
    const MovePoint passCells[] = {game.singlePassPoint(), game.passSeriesPoint()};
    for (int c = 0; c < kGridSize; ++c)
        for (int r = 0; r < kGridSize; ++r) {
            const MovePoint p{c, r};
            const int code = game.displayBoard().at(p);
            if (isOnBoard(n, c, r) || code == kRim) continue;
            const bool passMark = std::find(std::begin(passCells), std::end(passCells), p) != std::end(passCells) &&
                                  (code == kBlack || code == kWhite || code == kMysticBase);
            if (!passMark) return describe("rim damaged", "displayBoard", p);
        }
    return "";
}

// The three planes point by point: the holographic code decides what base and display may hold.
std::string checkPlanesAgree(const GameModel& game) {
    const int n = game.boardSize();
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) {
            const MovePoint p{c, r};
            const int holo = game.holoBoard().at(p), base = game.baseBoard().at(p), display = game.displayBoard().at(p);
            if ((holo == kEmpty) != (base == kEmpty))
                return describe("holographic and base boards disagree", "holoBoard", p);
            switch (holo) {
            case kEmpty:
                if (display != kEmpty) return describeCodes("display code without a stone", game, p);
                break;
            case kBlack:
            case kWhite:
                if (base != holo) return describeCodes("base code of a black or white stone", game, p);
                if (display != holo) return describeCodes("display code of a black or white stone", game, p);
                break;
            case kMysticHolo: {
                const bool fits = (base == kMysticBase && display == kMysticBase) ||
                                  (base == kBlack && display == kDisplayMysticBlack) ||
                                  (base == kWhite && display == kDisplayMysticWhite);
                if (base != kMysticBase && base != kBlack && base != kWhite)
                    return describeCodes("base code of a mystic stone", game, p);
                if (!fits) return describeCodes("display code of a mystic stone", game, p);
                break;
            }
            default: return describeCodes("unknown code on holoBoard", game, p);
            }
        }
    return "";
}

// Every stone was put down by the last record entry on its point among the moves on the board,
// with that move number's code: its side's colour, or at a mystic turn the mystic stone or, when
// the change was armed or replayed, the side's colour.
std::string checkStonesAgainstRecord(const GameModel& game, const CellNumbers& lastMoveAt) {
    const int n = game.boardSize();
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) {
            const MovePoint p{c, r};
            const int holo = game.holoBoard().at(p);
            if (holo == kEmpty) continue;
            const int move = lastMoveAt[cellOf(p)];
            if (move == 0) return describe("stone that no move on the board put down", "holoBoard", p);
            if (holo != cycleCodes(move, false).holo && holo != cycleCodes(move, true).holo)
                return describe("stone unlike the move that put it down", "holoBoard", p);
        }
    return "";
}

std::string checkLastMove(const GameModel& game) {
    const std::string& label = game.lastMoveLabel();
    const std::string& code = game.lastMoveCode();
    if (game.moveCount() == 0) {
        // A new game and the start of the record keep the last move's label and code.
        const bool knownLabel = label.empty() || label == kLabelBlack || label == kLabelWhite || label == kLabelMystic;
        if (!knownLabel) return "last-move label '" + label + "' is no label";
        if (code.size() != 0 && code.size() != 2) return "last-move code '" + code + "' is not two chars";
        return "";
    }
    const int n = game.moveCount();
    const MovePoint p = game.moveList()[n - 1];
    if (code != pointCode(game.boardSize(), p.column, p.row))
        return "last-move code '" + code + "' is not that of record entry " + std::to_string(n);
    // A pass shows its move number's label; a stone its own; a stone gone with its captures may
    // have been changed or not at a mystic turn.
    const int holo = game.isBoardPoint(p) ? game.holoBoard().at(p) : kEmpty;
    const std::string asPlaced = cycleCodes(n, false).label, asChanged = cycleCodes(n, true).label;
    const bool fits = !game.isBoardPoint(p) ? label == passLabel(n)
                      : holo != kEmpty      ? label == cycleCodes(n, holo != kMysticHolo).label
                                            : label == asPlaced || label == asChanged;
    if (!fits) return "last-move label '" + label + "' unlike move " + std::to_string(n);
    return "";
}

// The list's storage is kept from one call to the next: the checker runs after every command.
StringList& rebuiltInScanOrder(const BoardPlane& plane, int n, StringList& list) {
    detail::CellMask stones{};
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) stones[c * kGridSize + r] = plane.at(c, r) != kEmpty;
    detail::buildStringsInScanOrder(list, plane, n, kEmpty, stones);
    return list;
}

// The order of the lists, where play fixes it. The base strings are always those of a rebuild in
// scan order, with the string of the last stone placed moved to the tail when a move settled
// since; that fixes the strings too, so the partition is named only when the list differs. The
// holographic strings grow with the game; their order is fixed only in that the last stone
// placed ends the list, unless a trial placement rebuilt the list in scan order since.
std::string checkListOrder(const GameModel& game, const MovePoint* lastStone) {
    const int n = game.boardSize();
    thread_local StringList rebuiltBase, rebuiltHolo;
    StringList& rebuilt = rebuiltInScanOrder(game.baseBoard(), n, rebuiltBase);
    if (rebuilt != game.baseStrings()) {
        const int tail = lastStone ? findStringIndex(rebuilt, *lastStone) : -1;
        if (tail >= 0) std::rotate(rebuilt.begin() + tail, rebuilt.begin() + tail + 1, rebuilt.end());
        if (tail < 0 || rebuilt != game.baseStrings()) {
            if (std::string fault = checkList(game.baseBoard(), game.baseStrings(), n, "baseBoard"); !fault.empty())
                return fault;
            return "base strings out of the order of their rebuild";
        }
    }
    if (lastStone && game.holoBoard().at(*lastStone) != kEmpty && !game.holoStrings().back().contains(*lastStone) &&
        rebuiltInScanOrder(game.holoBoard(), n, rebuiltHolo) != game.holoStrings())
        return describe("last stone placed not in the last string", "holoBoard", *lastStone);
    return "";
}

// The colours of the mystic groups are those the attribution gives for the holographic board.
std::string checkAttribution(const GameModel& game) {
    thread_local BoardPlane groupPlane;
    thread_local StringList groups;
    thread_local std::vector<detail::MysticColour> colours;
    detail::attributeMysticGroups(game.holoBoard(), game.holoStrings(), game.boardSize(), groupPlane, groups, colours);
    for (size_t g = 0; g < groups.size(); ++g)
        for (const MovePoint p : groups[g].points)
            if (game.baseBoard().at(p) != colours[g].base)
                return describeCodes("mystic stone not in the colour of its attribution", game, p);
    return "";
}

} // namespace

std::string checkConsistency(const GameModel& game) {
    const int n = game.boardSize();
    if (n < 1 || n > kGridSize - 2) return "board size " + std::to_string(n);
    if (game.moveCount() < 0 || game.moveCount() > static_cast<int>(game.moveList().size()))
        return "moveCount outside the record";
    if (game.changePermitted() != 0 && game.changePermitted() != 1)
        return "changePermitted " + std::to_string(game.changePermitted());

    // The last entry on each point among the moves on the board, and the last stone placed.
    CellNumbers lastMoveAt{};
    const MovePoint* lastStone = nullptr;
    for (int i = 0; i < game.moveCount(); ++i) {
        const MovePoint& p = game.moveList()[i];
        if (!game.isBoardPoint(p)) continue;
        lastMoveAt[cellOf(p)] = i + 1;
        lastStone = &p;
    }

    // In this order: the list order and the attribution rely on partitions found sound before.
    std::string fault = checkRim(game.holoBoard(), n, "holoBoard");
    if (fault.empty()) fault = checkRim(game.baseBoard(), n, "baseBoard");
    if (fault.empty()) fault = checkDisplayRim(game);
    if (fault.empty()) fault = checkPlanesAgree(game);
    if (fault.empty()) fault = checkList(game.holoBoard(), game.holoStrings(), n, "holoBoard");
    if (fault.empty()) fault = checkStonesAgainstRecord(game, lastMoveAt);
    if (fault.empty()) fault = checkLastMove(game);
    if (fault.empty()) fault = checkListOrder(game, lastStone);
    if (fault.empty() && game.attributionCurrent()) fault = checkAttribution(game);
    return fault;
}

} // namespace quelda
