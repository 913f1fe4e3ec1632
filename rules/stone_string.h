#pragma once
// The string record and the ordered list that holds strings. The list order is part of the
// rules: capture passes walk a list from head to tail.

#include <vector>

#include "rules/board_plane.h"

namespace quelda {

struct StoneString {
    std::vector<MovePoint> points;   // only ever appended to
    bool contains(MovePoint p) const;
    friend bool operator==(const StoneString&, const StoneString&) = default;
};

using StringList = std::vector<StoneString>;

} // namespace quelda
