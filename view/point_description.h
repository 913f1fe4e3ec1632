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

// The board's description: the point under the keyboard cursor, or without one the last move's
// point, then what the next click places, e.g. "第5列第5行：黑子，第1手。下一手：白（第2手）".
QString boardDescription(const GameModel& game, std::optional<MovePoint> cursor,
                         const QString& nextStone);

// What the opponent's move says: "对手：第3列第4行：白子，第12手", or "对手：虚着，第12手".
QString opponentMoveText(const GameModel& game);

// The number of the move whose stone stands on the point now: the newest entry there up to the
// position shown. None for an empty point or one set up without a record entry.
std::optional<int> moveNumberAt(const GameModel& game, MovePoint point);

} // namespace quelda
