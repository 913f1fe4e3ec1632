#pragma once
// Tests set up states that play does not reach (a damaged plane, a counter out of range, a
// record longer than the position) by editing the whole state as plain data and installing it.

#include <utility>

#include "rules/game_model.h"

namespace quelda::test {

template <class Edit>
void editPosition(GameModel& game, Edit&& edit) {
    GamePosition position = game.position();
    std::forward<Edit>(edit)(position);
    game.installPosition(std::move(position));
}

} // namespace quelda::test
