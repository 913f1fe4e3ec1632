#include "view/number_ink.h"

#include "rules/board_plane.h"

namespace quelda {

namespace {

constexpr QColor kShadowColour{160, 160, 160};
constexpr QColor kEvenNumberColour{0, 0, 230};
constexpr QColor kOddNumberColour{0, 200, 0};
// On a black disc the parity colours are too dark to read: light tints of them.
constexpr QColor kEvenOnBlack{140, 175, 255};
constexpr QColor kOddOnBlack{120, 240, 120};
// On a white disc the usual green is too light; the usual blue reads as it is.
constexpr QColor kOddOnWhite{0, 140, 0};

} // namespace

NumberInk numberInk(int displayCode, int number) {
    const bool even = number % 2 == 0;
    switch (displayCode) {
    case kDisplayMysticBlack: return {even ? kEvenOnBlack : kOddOnBlack, Qt::black, true};
    case kDisplayMysticWhite: return {even ? kEvenNumberColour : kOddOnWhite, Qt::white, true};
    default: return {even ? kEvenNumberColour : kOddNumberColour, kShadowColour, false};
    }
}

} // namespace quelda
