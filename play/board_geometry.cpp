#include "play/board_geometry.h"

#include <algorithm>
#include <cmath>

namespace quelda {

CellGeometry geometryFor(int boardSize) {
    if (boardSize == 19) return {30, 15};
    if (boardSize == 13) return {43, 21};
    return {60, 30};
}

MovePoint pointFromPixel(int boardSize, int x, int y) {
    const auto g = geometryFor(boardSize);
    // A pixel belongs to the line whose cell, half a pitch either side of it, holds it.
    // Kept on purpose: truncating division, so pixels less than a cell before the first line give
    // line 0, not -1. Clamped so that absurd pixels stay absurd points rather than overflowing.
    auto toCell = [&](int v) {
        const long long cell = (static_cast<long long>(v) + g.half) / g.pitch;
        return static_cast<int32_t>(std::clamp<long long>(cell, -1000, 1000));
    };
    return {toCell(x), toCell(y)};
}

CellRect cellRect(int boardSize, int column, int row) {
    const auto g = geometryFor(boardSize);
    // Record entries may hold any 32-bit value; a point this far off lies beyond the picture
    // all the same, and the pixel arithmetic stays in range.
    const int c = std::clamp(column, -1000, 1000);
    const int r = std::clamp(row, -1000, 1000);
    return {g.pitch * c - g.half, g.pitch * r - g.half, g.pitch * c + g.half, g.pitch * r + g.half};
}

double viewScaleFor(int viewWidth, int viewHeight, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return 1.0;
    const double fit = std::min(double(viewWidth) / pictureWidth, double(viewHeight) / pictureHeight);
    return std::clamp(fit, kSmallestViewScale, kLargestViewScale);
}

int picturePixelFromView(double viewCoordinate, double scale) {
    if (!(scale > 0)) scale = 1.0;
    // Rounded down, so the view pixels over one picture pixel all map to it (a hair above the
    // quotient keeps a position on a pixel's edge on that pixel); clamped like the cells above.
    return static_cast<int>(std::clamp(std::floor(viewCoordinate / scale + 1e-9), -1.0e6, 1.0e6));
}

PicturePlacement placePicture(int viewWidth, int viewHeight, int pictureWidth, int pictureHeight) {
    PicturePlacement placement;
    placement.scale = viewScaleFor(viewWidth, viewHeight, pictureWidth, pictureHeight);
    // Whole pixels, so the picture's pixels stay on the screen's.
    const auto margin = [&](int view, int picture) {
        return std::max(0, static_cast<int>(std::floor((view - picture * placement.scale) / 2)));
    };
    placement.left = margin(viewWidth, pictureWidth);
    placement.top = margin(viewHeight, pictureHeight);
    return placement;
}

} // namespace quelda
