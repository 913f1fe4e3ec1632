#pragma once
// The play state that the board keeps besides the game itself: the mode, whether clicks are
// taken, the armed conditional change and the removal mode.

#include <cstdint>

namespace quelda {

constexpr int kPlayHumanVsHuman = 0;
constexpr int kPlayHumanVsMachine = 2;

struct PlayFlags {
    uint8_t conditionalChangeMode = 0;
    uint8_t acceptClicks = 1;   // 0 from the human's move until the engine's turn has ended
    int playMode = kPlayHumanVsHuman;
    int removalMode = 0;        // 1 once the removal command was given: right clicks remove
};

} // namespace quelda
