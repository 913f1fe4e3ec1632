#pragma once
// What the next left click places: the text of the status bar's pane and the stone that follows
// the cursor over the board.

#include <QString>

#include "rules/game_model.h"

namespace quelda {

inline constexpr const char* kNextStoneLabel = "下一手：";
// The short texts of the two commands that wait for a click once given.
inline constexpr const char* kRemovalArmedText = "定义鼠标右键点击手动删除棋串";
inline constexpr const char* kChangeArmedText = "玄子条件变黑白";

// The displayBoard code of the stone the next move places: 1 black, -1 white, 2 mystic; an armed
// conditional change turns a mystic turn into its side's colour.
int nextStoneCode(const GameModel& game, bool conditionalChangeArmed);

// "下一手：黑（第9手）", followed by the texts of the armed commands.
QString nextStonePaneText(const GameModel& game, bool conditionalChangeArmed, bool removalArmed);

} // namespace quelda
