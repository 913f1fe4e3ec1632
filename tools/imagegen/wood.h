#pragma once
// The board's wood: a warm, straight-grained light wood, given as a colour at any point so that
// the pictures at every scale show the same grain.

#include <QColor>

namespace imagegen {

// Wood colour at (x, y) in logical pixels of the 600 x 600 board.
QColor woodAt(double x, double y);

// Mean colour of the wood; stone pictures stand on it (it is masked away when drawn).
QColor woodMeanColour();

} // namespace imagegen
