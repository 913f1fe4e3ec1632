#pragma once
// The bridge between the production game model and the literal one: a field-by-field copy, and
// the first field in which two models differ.

#include <string>

#include "game_model.h"
#include "oracle_game_model.h"

namespace quelda::oracle {

// The literal model holding exactly the production model's state.
GameModel copyOf(const quelda::GameModel& fast);

// "" when every field agrees (planes, the three lists in order with their points in order,
// counters, label, code, record, scratch arrays, recordModified); else the first difference.
std::string firstDifference(const quelda::GameModel& fast, const GameModel& literal);

} // namespace quelda::oracle
