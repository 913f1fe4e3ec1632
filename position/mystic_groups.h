#pragma once
// The attribution of mystic groups on the flat boards: each group sides with the colour that has
// more adjacent strings with an eye region, a tie broken by the adjacent strings without one.

#include "position/flat_strings.h"

namespace quelda::flat {

struct GroupColour {
    int16_t root;   // a cell of the group on the holographic strings
    int8_t base;    // the base code the group takes: 1, -1, or 2 for nobody
};

// The colours of every mystic group (holographic code 7), in no particular order; `barrier`,
// when not -1, is an empty cell that counts as a stone of nobody's (the trial's mystic stone,
// which joins no group). Returns how many groups.
int attributeGroups(const Board& holo, const FlatStrings& holoStrings, const Geometry& g, int barrier,
                    GroupColour* out);

} // namespace quelda::flat
