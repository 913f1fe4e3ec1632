#pragma once
// Where two frames of the view differ, so that a repaint sends the window system only that.

#include <QImage>
#include <QRegion>

namespace quelda {

// The pixels where `after` differs from `before`, in the view's logical pixels (the frames carry
// their device pixel ratio), as one rectangle per band of rows from the first to the last pixel
// that changed in it: a move changes a few cells and the status line, not the rows between.
// Frames of different sizes or formats differ everywhere.
QRegion changedArea(const QImage& before, const QImage& after);

} // namespace quelda
