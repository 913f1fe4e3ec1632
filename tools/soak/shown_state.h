#pragma once
// The state that `quelda-cli show` prints, read back and judged: the document is rebuilt from
// the JSON and put through the rules' own consistency check.

#include <string>

#include <nlohmann/json.hpp>

#include "rules/game_model.h"

namespace quelda::soak {

// Rebuilds the game from a `show` object. Throws nlohmann::json::exception when a key is missing
// or has the wrong type.
GameModel gameFromShown(const nlohmann::json& shown);

// "" when the state is sound, else the first fault found:
// - the keys and their types as the protocol lists them, every plane 22 x 22;
// - 0 <= moveCount <= record length; flags within their values;
// - everything checkConsistency judges: the strings against their planes and in their order, the
//   three planes against each other and the record, the last move's label and code (not the
//   mystic stones' colours: `show` does not tell whether a removal left them behind).
std::string checkShownState(const nlohmann::json& shown);

} // namespace quelda::soak
