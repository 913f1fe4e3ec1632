#pragma once
// The ten-move cycle: what each move number places, and the two-character point code.

#include <string>

#include "rules/board_plane.h"

namespace quelda {

// UTF-8 labels of the last move.
inline constexpr const char* kLabelBlack = "黑";
inline constexpr const char* kLabelWhite = "白";
inline constexpr const char* kLabelMystic = "玄";

// The last digit of a move number, 0..9: the cycle repeats every ten moves. Endings 8 and 9 are
// the moves after which the next side may earn the conditional change; 9 and 0 place mystic stones.
int moveEnding(int moveNumber);
// A move ending in 9 or 0: a mystic stone unless the conditional change is armed.
bool isMysticTurn(int moveNumber);
// A move ending in 8 or 9, the one before a mystic turn: after it the next side may earn the
// conditional change, and passing up to the cycle's eighth move has nothing left to pass.
bool precedesMysticTurn(int moveNumber);

// 1 black, -1 white, 2 mystic stone, by the move number alone.
int sideCode(int moveNumber);

struct CycleCodes {
    int display;
    int holo;
    int base;
    const char* label;
};

// The codes move number n writes into displayBoard, holoBoard and baseBoard, and its label.
// While the conditional change is armed, a move ending in 9 or 0 is an ordinary stone of its side.
CycleCodes cycleCodes(int moveNumber, bool conditionalChangeMode);

// The colour code a pass or a replayed off-board entry carries: 1, -1, or 2 for endings 9 and 0.
int passCode(int moveNumber);
const char* passLabel(int moveNumber);

// Two characters counted from the centre line; chars outside printable ASCII become '?'.
std::string pointCode(int boardSize, int column, int row);

} // namespace quelda
