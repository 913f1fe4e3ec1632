#include "rules/stone_string.h"

#include <algorithm>

namespace quelda {

bool StoneString::contains(MovePoint p) const {
    return std::find(points.begin(), points.end(), p) != points.end();
}

} // namespace quelda
