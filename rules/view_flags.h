#pragma once
// Settings the board view owns and the verdict of a click; shared by the click flow, the engine
// turn and the front ends.

#include <cstdint>

namespace quelda {

struct ViewFlags {
    uint8_t conditionalChangeMode = 0;
    uint8_t acceptClicks = 1;
    int playMode = 0;      // 0 human versus human, 2 human versus machine
    int removalMode = 0;
};

constexpr int kPlayHumanVsHuman = 0;
constexpr int kPlayHumanVsMachine = 2;

enum class ClickOutcome { Ignored, Refused, Accepted };

struct ClickVerdict {
    ClickOutcome outcome = ClickOutcome::Ignored;
    const char* message = nullptr;   // the refusal text when outcome is Refused
};

} // namespace quelda
