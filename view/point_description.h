#pragma once
// What a screen reader says about the board and about one point of it.

#include <QString>

#include <optional>

#include "rules/game_model.h"

namespace quelda {

// "9路棋盘".
QString boardAccessibleName(const GameModel& game);

// The point, its stone (with the owner of a mystic stone) and the move that placed it, e.g.
// "第3列第4行：玄子（归黑方），第9手"; "第3列第4行：空点" for an empty point.
QString pointDescription(const GameModel& game, MovePoint point);

// The number of the move whose stone stands on the point now: the newest entry there up to the
// position shown. None for an empty point or one set up without a record entry.
std::optional<int> moveNumberAt(const GameModel& game, MovePoint point);

} // namespace quelda
