#pragma once
// What the engine's answer to genmove says.

#include <string_view>

#include "rules/board_plane.h"

namespace quelda {

struct GenmoveAnswer {
    enum class Kind {
        NoAnswer,     // no "=" anywhere: the engine did not answer with a move
        Pass,         // "PASS" or "resign"
        Point,        // a vertex on the engine's board, in `point`
        Unreadable,   // "=" followed by something that names no point of the engine's board
    };
    Kind kind = Kind::NoAnswer;
    MovePoint point;
};

// Reads a complete reply ("= C3" and its empty line, with any line ends) for an engine that
// plays on `engineBoardSize` lines.
GenmoveAnswer readGenmoveAnswer(std::string_view reply, int engineBoardSize);

} // namespace quelda
