#pragma once
// The eye regions of a whole position, found once per colour instead of once per string.
//
// hasEyeRegion(S) asks whether some open region of S's colour (a maximal connected set of points
// that are empty or hold the opponent's stones) touches S, touches no other stone of S's colour,
// and either holds no opponent stone, or holds an empty point while every point of it that
// touches no stone of S is an opponent stone. Whether a region qualifies for S depends on S only
// through "the stones of S's colour it touches are all S's and there is one": a region touches
// either no such stone, the stones of one string, or those of several, and only in the middle
// case does it count, for that one string. Every region is therefore judged once, and the answer
// for every string of that colour is whether one of its regions passed.

#include <cstdint>
#include <vector>

#include "rules/string_index.h"

namespace quelda::detail {

// For every string of `holoStrings` of the given colour (1 or -1) on `holoBoard`, sets eye[index]
// to 1 when the string has an eye region; other entries are left alone. `owners` is the partition
// of holoStrings (StringOwners::build succeeded). eye must have one entry per string.
void markEyeStrings(const BoardPlane& holoBoard, int boardSize, int colour, const StringOwners& owners,
                    std::vector<uint8_t>& eye);

} // namespace quelda::detail
