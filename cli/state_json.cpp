#include "cli/state_json.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "rules/area_count.h"

namespace quelda::cli {

namespace {

using Json = nlohmann::ordered_json;

Json pointJson(MovePoint p) { return Json::array({p.column, p.row}); }

// 22 arrays, one per column 0..21, of the 22 rows: the rim is part of the dump.
Json planeJson(const BoardPlane& plane) {
    Json columns = Json::array();
    for (int column = 0; column < kGridSize; ++column) {
        Json rows = Json::array();
        for (int row = 0; row < kGridSize; ++row) rows.push_back(plane.at(column, row));
        columns.push_back(std::move(rows));
    }
    return columns;
}

Json stringsJson(const StringList& list) {
    Json strings = Json::array();
    for (const StoneString& string : list) {
        Json points = Json::array();
        for (const MovePoint p : string.points) points.push_back(pointJson(p));
        strings.push_back(std::move(points));
    }
    return strings;
}

// Everything but the record's entries, which stateLine writes itself.
Json stateWithoutRecord(const CClientDoc& doc, const PlayFlags& flags) {
    Json state = Json::object();
    state["size"] = doc.boardSize();
    state["moveCount"] = doc.moveCount();
    state["captureCount"] = doc.captureCount();
    state["changePermitted"] = doc.changePermitted();
    state["conditionalChangeMode"] = flags.conditionalChangeMode ? 1 : 0;
    state["playMode"] = flags.playMode == PlayMode::HumanVsMachine ? 2 : 0;
    state["recordModified"] = doc.recordModified();
    state["label"] = doc.lastMoveLabel();
    state["code"] = doc.lastMoveCode();
    state["record"] = Json::array();
    state["display"] = planeJson(doc.displayBoard());
    state["holo"] = planeJson(doc.holoBoard());
    state["base"] = planeJson(doc.baseBoard());
    state["holoStrings"] = stringsJson(doc.holoStrings());
    state["baseStrings"] = stringsJson(doc.baseStrings());
    return state;
}

constexpr std::string_view kEmptyRecord = "\"record\":[]";

// The record as the library would write it. A record of millions of entries is not built as a
// JSON value: freeing one allocates (the library's destructor keeps a stack), so running out of
// memory there would end the program instead of failing the command.
std::string recordText(const MoveList& record) {
    std::string text;
    text.reserve(2 + record.size() * 12);
    text += '[';
    for (const MovePoint p : record) {
        if (text.size() > 1) text += ',';
        text += '[';
        text += std::to_string(p.column);
        text += ',';
        text += std::to_string(p.row);
        text += ']';
    }
    text += ']';
    return text;
}

} // namespace

std::string stateLine(const CClientDoc& doc, const PlayFlags& flags) {
    std::string line = stateWithoutRecord(doc, flags).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Quotes inside strings are escaped: the first unescaped key of that name is the record's.
    const size_t at = line.find(kEmptyRecord);
    line.replace(at + kEmptyRecord.size() - 2, 2, recordText(doc.moveList()));
    return line;
}

std::string scoreLine(const CClientDoc& doc) {
    // After a manual removal the mystic stones keep the colours they show until the next move
    // settles; the count reads them as shown.
    const AreaCount count = countArea(doc.baseBoard(), doc.boardSize());
    Json score = Json::object();
    score["black"] = count.black;
    score["white"] = count.white;
    score["neutral"] = count.neutral;
    return score.dump();
}

} // namespace quelda::cli
