#pragma once
// Stone pictures and the disc mask of each board size, on the board's wood colour.

#include <QImage>

namespace imagegen {

enum class StoneKind {
    White,
    Black,
    Grey,
    GreyBlackCentre,
    GreyWhiteCentre,
    Textured,
    Swirl,
    SwirlBlackCentre,
    SwirlWhiteCentre,
};

// The disc of a stone in a pitch x pitch cell, in logical pixels: centred on the middle of the
// intersection pixel, with a pixel of air to the neighbouring stones.
struct StoneDisc {
    double centre;
    double radius;
};
StoneDisc stoneDiscFor(int pitch);

// One-bit mask (white disc on black), pitch·scale pixels square.
QImage drawStoneMask(int pitch, int scale);

// A stone on the wood colour, pitch·scale pixels square: 24-bit, or 32-bit with an opaque alpha
// channel for the textured stone.
QImage drawStoneImage(StoneKind kind, int pitch, int scale);

} // namespace imagegen
