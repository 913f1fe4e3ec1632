#pragma once
// The play state that the board keeps besides the game itself: the mode, the armed conditional
// change and the removal mode. Whether clicks are taken is the game's phase and input flag.

#include <cstdint>

namespace quelda {

constexpr int kPlayHumanVsHuman = 0;
constexpr int kPlayHumanVsMachine = 2;

struct PlayFlags {
    uint8_t conditionalChangeMode = 0;
    int playMode = kPlayHumanVsHuman;
    int removalMode = 0;        // 1 once the removal command was given: right clicks remove
};

} // namespace quelda
