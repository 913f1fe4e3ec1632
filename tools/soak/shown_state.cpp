/*
 * Turns the JSON of a shown state back into a GameModel and judges it. checkShownState first makes
 * sure of the set of keys, then of the small values, then has gameFromShown rebuild the game, and
 * last hands that game to checkConsistency. Shape errors travel as exceptions and come out of
 * checkShownState as text, the first fault found ending the check.
 */
#include "tools/soak/shown_state.h"

#include <iterator>
#include <stdexcept>

#include "rules/consistency.h"

namespace quelda::soak {

namespace {

using Json = nlohmann::json;

// Both dimensions are checked before the cells are read, so the indexing stays within the arrays.
// The outer index is the column. A cell that holds a string makes get throw, which checkShownState
// reports.
void readPlane(const Json& columns, BoardPlane& plane) {
    if (!columns.is_array() || columns.size() != kGridSize)
        throw std::invalid_argument("a plane is not 22 columns");
    for (int c = 0; c < kGridSize; ++c) {
        const Json& rows = columns[c];
        if (!rows.is_array() || rows.size() != kGridSize)
            throw std::invalid_argument("a plane column is not 22 rows");
        for (int r = 0; r < kGridSize; ++r) plane.set(c, r, rows[r].get<int32_t>());
    }
}

MovePoint readPoint(const Json& point) {
    if (!point.is_array() || point.size() != 2) throw std::invalid_argument("a point is not a pair");
    return {point[0].get<int32_t>(), point[1].get<int32_t>()};
}

void readStrings(const Json& strings, StringList& list) {
    list.clear();
    for (const Json& string : strings) {
        StoneString s;
        for (const Json& point : string) s.points.push_back(readPoint(point));
        list.push_back(std::move(s));
    }
}

} // namespace

GameModel gameFromShown(const Json& shown) {
    GameModel game(shown.at("size").get<int>());
    // A copy is filled in and installed as a whole at the end, so the game does not hold a
    // half-read position.
    GamePosition position = game.position();
    position.moveCount = shown.at("moveCount").get<int>();
    position.captureCount = shown.at("captureCount").get<int>();
    position.changePermitted = shown.at("changePermitted").get<int>();
    position.recordModified = shown.at("recordModified").get<bool>();
    position.lastMoveLabel = shown.at("label").get<std::string>();
    position.lastMoveCode = shown.at("code").get<std::string>();
    position.moveList.clear();
    for (const Json& point : shown.at("record")) position.moveList.push_back(readPoint(point));
    readPlane(shown.at("display"), position.displayBoard);
    readPlane(shown.at("holo"), position.holoBoard);
    readPlane(shown.at("base"), position.baseBoard);
    readStrings(shown.at("holoStrings"), position.holoStrings);
    readStrings(shown.at("baseStrings"), position.baseStrings);
    // `show` does not tell whether a removal left the colours of an earlier attribution.
    position.attributionCurrent = false;
    game.installPosition(std::move(position));
    return game;
}

std::string checkShownState(const Json& shown) {
    static const char* const kKeys[] = {
        "size", "moveCount", "captureCount", "changePermitted", "conditionalChangeMode",
        "playMode", "recordModified", "label", "code", "record", "display", "holo", "base",
        "holoStrings", "baseStrings"};
    // Text that did not parse arrives as a discarded value, which is no object, and ends here.
    if (!shown.is_object()) return "show gave no JSON object";
    // The count and the key loop together demand exactly these 15 keys: a 16th fails here, and a
    // key swapped for another fails in the loop.
    if (shown.size() != std::size(kKeys)) return "show has " + std::to_string(shown.size()) + " keys";
    for (const char* key : kKeys)
        if (!shown.contains(key)) return std::string("show lacks the key ") + key;

    // GameModel needs a size up front; this game is replaced once the shown one has been read.
    GameModel game(9);
    try {
        const int size = shown.at("size").get<int>();
        if (size != 9 && size != 13 && size != 19) return "size " + std::to_string(size);
        const int mode = shown.at("conditionalChangeMode").get<int>();
        if (mode != 0 && mode != 1) return "conditionalChangeMode " + std::to_string(mode);
        const int playMode = shown.at("playMode").get<int>();
        if (playMode != 0 && playMode != 2) return "playMode " + std::to_string(playMode);
        const std::string label = shown.at("label").get<std::string>();
        if (label != "" && label != kLabelBlack && label != kLabelWhite && label != kLabelMystic)
            return "label " + label;
        const std::string code = shown.at("code").get<std::string>();
        if (code.size() != 0 && code.size() != 2) return "code '" + code + "'";
        game = gameFromShown(shown);
    } catch (const std::exception& e) {
        return std::string("show does not read back: ") + e.what();
    }
    // moveCount is a place within the record: with 12 entries, 0 to 12 are in range and 13 is a
    // fault.
    if (game.moveCount() < 0 || game.moveCount() > static_cast<int>(game.moveList().size()))
        return "moveCount " + std::to_string(game.moveCount()) + " outside the record of " +
               std::to_string(game.moveList().size());
    return checkConsistency(game);
}

} // namespace quelda::soak
