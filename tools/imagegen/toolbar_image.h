#pragma once
// The toolbar strip: twenty 16 x 15 button pictures side by side, in toolbar order.

#include <QImage>

namespace imagegen {

// 320·scale x 15·scale pixels, 32-bit with a transparent background.
QImage drawToolbarStrip(int scale);

} // namespace imagegen
