#include "cli/state_json.h"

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

} // namespace

nlohmann::ordered_json stateToJson(const CClientDoc& doc, const PlayFlags& flags) {
    Json record = Json::array();
    for (const MovePoint p : doc.moveList()) record.push_back(pointJson(p));

    Json state = Json::object();
    state["size"] = doc.boardSize();
    state["moveCount"] = doc.moveCount();
    state["captureCount"] = doc.captureCount();
    state["changePermitted"] = doc.changePermitted();
    state["conditionalChangeMode"] = static_cast<int>(flags.conditionalChangeMode);
    state["playMode"] = flags.playMode;
    state["recordModified"] = doc.recordModified();
    state["label"] = doc.lastMoveLabel();
    state["code"] = doc.lastMoveCode();
    state["record"] = std::move(record);
    state["display"] = planeJson(doc.displayBoard());
    state["holo"] = planeJson(doc.holoBoard());
    state["base"] = planeJson(doc.baseBoard());
    state["holoStrings"] = stringsJson(doc.holoStrings());
    state["baseStrings"] = stringsJson(doc.baseStrings());
    return state;
}

std::string stateLine(const CClientDoc& doc, const PlayFlags& flags) {
    return stateToJson(doc, flags).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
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
