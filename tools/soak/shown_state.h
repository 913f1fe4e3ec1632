#pragma once
// The state that `quelda-cli show` prints, read back and judged: the document is rebuilt from
// the JSON and put through the rules' own consistency check, and the planes that the check does
// not cover (the display plane, the agreement of the three planes) are judged here.

#include <string>

#include <nlohmann/json.hpp>

#include "game_model.h"

namespace quelda::soak {

// Rebuilds the game from a `show` object. Throws nlohmann::json::exception when a key is missing
// or has the wrong type.
GameModel gameFromShown(const nlohmann::json& shown);

// "" when the state is sound, else the first fault found:
// - the keys and their types as the protocol lists them, every plane 22 x 22;
// - 0 <= moveCount <= record length; flags within their values;
// - every stone in exactly one string of its list, every string one maximal group of equal
//   stones, the rim intact on the holographic and base boards (checkConsistency);
// - the display plane: its rim intact outside the two pass cells, and on the points the same
//   stones as the holographic board, mystic stones showing their attribution on the base board.
std::string checkShownState(const nlohmann::json& shown);

} // namespace quelda::soak
