#pragma once
// The look of each stone, as a colour at a point of the unit disc.

#include "tools/imagegen/stone_images.h"

#include <QColor>

namespace imagegen {

// Colour of a stone at (x, y) on the unit disc (x to the right, y downwards, x² + y² < 1),
// lit from the upper left.
QColor stoneFaceAt(StoneKind kind, double x, double y);

} // namespace imagegen
