#pragma once
// A whole game state as plain data: what GameModel::installPosition takes and position() gives.
// Tests, tools and the views that need a position other than one the rules reached build one
// here and install it in one step.

#include <string>

#include "rules/board_plane.h"
#include "rules/stone_string.h"

namespace quelda {

struct GamePosition {
    int boardSize = 9;
    BoardPlane displayBoard;
    BoardPlane holoBoard;
    BoardPlane baseBoard;
    BoardPlane scratchBoard;
    int changePermitted = 0;
    int moveCount = 0;
    int captureCount = 0;
    std::string lastMoveLabel;
    std::string lastMoveCode;
    StringList holoStrings;
    StringList baseStrings;
    StringList scratchStrings;
    MoveList moveList;
    bool recordModified = false;
    bool attributionCurrent = true;
    friend bool operator==(const GamePosition&, const GamePosition&) = default;
};

} // namespace quelda
