#pragma once
// The application icon: a corner of the board with a black, a white and a mystic stone.

#include <QImage>

namespace imagegen {

// size x size pixels, 32-bit with rounded transparent corners.
QImage drawApplicationIcon(int size);

} // namespace imagegen
