#pragma once
// Pixel geometry of the board picture: cell pitch per size, pixel to point, cell rectangles.

#include "rules/board_plane.h"

namespace quelda {

struct CellGeometry {
    int pitch;   // 30, 43 or 60
    int half;    // 15, 21 or 30
};

CellGeometry geometryFor(int boardSize);

// The point whose cell holds the pixel; it may lie off the board (callers check 1..N).
MovePoint pointFromPixel(int boardSize, int x, int y);

// Cell of a point: left/top inclusive, right/bottom exclusive.
struct CellRect {
    int left, top, right, bottom;
};
CellRect cellRect(int boardSize, int column, int row);

// The window shows the board picture (with the status line under it) scaled to its size, from
// half to twice the picture's own size.
inline constexpr double kSmallestViewScale = 0.5;
inline constexpr double kLargestViewScale = 2.0;

// The largest scale at which a picture of pictureWidth x pictureHeight fits the view, within the
// bounds above.
double viewScaleFor(int viewWidth, int viewHeight, int pictureWidth, int pictureHeight);

// The picture pixel under a position in the view: the cell rules above then hold at every scale,
// a cell of p picture pixels covering p * scale pixels of the view.
int picturePixelFromView(double viewCoordinate, double scale);

// Where the picture lies in a view: its scale and its top-left corner, in view pixels. The
// picture is centred both ways; where the view is smaller than the picture it starts at the
// view's top-left corner.
struct PicturePlacement {
    double scale = 1.0;
    int left = 0;
    int top = 0;
};
PicturePlacement placePicture(int viewWidth, int viewHeight, int pictureWidth, int pictureHeight);

} // namespace quelda
