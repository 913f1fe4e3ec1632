#pragma once
// The bridge between the production game model and the literal reference: a field-by-field copy
// of a production position, and the first field in which two models differ.

#include <string>

#include "reference/literal_game_model.h"
#include "rules/game_model.h"

namespace quelda::support {

// The literal model holding exactly the production model's state.
reference::LiteralGameModel literalCopyOf(const GameModel& production);

// "" when every field agrees (planes, the three lists in order with their points in order,
// counters, label, code, record, recordModified); else the first difference.
std::string firstDifference(const GameModel& production, const reference::LiteralGameModel& literal);

} // namespace quelda::support
