#pragma once
// The attribution of mystic groups as a computation of its own: resolveMysticStones writes what
// it gives, and the invariant checker recomputes it to compare.

#include <cstdint>
#include <vector>

#include "rules/stone_string.h"

namespace quelda::detail {

struct MysticColour {
    int32_t base;      // 2, 1 or -1
    int32_t display;   // 2, 5 or 6
};

// Groups the mystic stones (7) of holoBoard on groupPlane into `groups`, as adding them one by
// one in the column-by-column scan gives, and sets colours[i] to the attribution of groups[i].
// The whole of groupPlane is reset first. holoStrings must be a partition of holoBoard into
// maximal strings.
void attributeMysticGroups(const BoardPlane& holoBoard, const StringList& holoStrings, int boardSize,
                           BoardPlane& groupPlane, StringList& groups, std::vector<MysticColour>& colours);

} // namespace quelda::detail
