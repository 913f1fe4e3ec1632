#pragma once
// The 600 x 600 board pictures: wood, grid, frame, star points, bands and margin labels.

#include "res/image_numbers.h"

#include <QImage>

namespace imagegen {

// Draws the board of a set at the given scale (1 or 2): 600·scale pixels square, 24-bit.
QImage drawBoardImage(const quelda::BoardImageSet& set, int scale);

} // namespace imagegen
