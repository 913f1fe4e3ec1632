#pragma once
// The attribution of mystic groups on the flat boards: each group sides with the colour that has
// more adjacent strings with an eye region, a tie broken by the adjacent strings without one.

#include "position/eye_answers.h"
#include "position/flat_strings.h"

namespace quelda::flat {

struct GroupColour {
    int16_t root;   // a cell of the group on the holographic strings
    int8_t base;    // the base code the group takes: 1, -1, or 2 for nobody
};

// The holographic board and what the attribution reads beside it: its strings, the mystic stones
// (holographic code 7) as a list, and the eye answers kept from earlier attributions.
struct HoloView {
    const Board& holo;
    const FlatStrings& strings;
    const Geometry& g;
    const int16_t* mystics;
    int mysticCount;
};

// The colours of every mystic group, in no particular order; `barrier`, when not -1, is an empty
// cell that counts as a stone of nobody's (the trial's mystic stone, which joins no group).
// Eye answers come from `known` where it has them; the ones searched afresh go into `learnt`
// when it is given. Returns how many groups.
int attributeGroups(const HoloView& board, int barrier, const EyeAnswers& known, EyeAnswers* learnt,
                    GroupColour* out);

} // namespace quelda::flat
