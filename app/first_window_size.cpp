#include "app/first_window_size.h"

#include <algorithm>
#include <cmath>

#include "play/board_geometry.h"

namespace quelda {

double firstViewScale(const WindowLayout& layout, QSize availableArea) {
    if (layout.picture.isEmpty()) return 1.0;
    const QSize room = availableArea - layout.bars - layout.decoration;
    const double fit = std::min(double(room.width()) / layout.picture.width(),
                                double(room.height()) / layout.picture.height());
    // Never larger at the start than the pictures' own size; the user may enlarge the window.
    return std::clamp(fit, kSmallestViewScale, 1.0);
}

QSize windowSizeAt(const WindowLayout& layout, double scale) {
    // Rounded up: the view must not come out a pixel short of the scale it was sized for.
    return layout.bars + QSize(int(std::ceil(layout.picture.width() * scale - 1e-9)),
                               int(std::ceil(layout.picture.height() * scale - 1e-9)));
}

} // namespace quelda
