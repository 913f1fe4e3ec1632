#pragma once
// The board picture: board image, stones through their disc mask, and the last-move outline.

#include <QtGlobal>

#include "res/image_numbers.h"
#include "rules/game_model.h"

class QPainter;

namespace quelda {

inline constexpr int kMysticPatternPlain = 0;
inline constexpr int kMysticPatternSwirl = 1;

// The picture number a displayBoard code is drawn with, or 0 for a code that draws nothing.
int stonePictureFor(const BoardImageSet& set, int mysticPattern, int displayCode);

// Whether the last-move outline shows, and on which point.
struct LastMoveMarker {
    bool shown = false;
    MovePoint point;
};
LastMoveMarker lastMoveMarker(const GameModel& game);

// Device pixels per picture pixel where the painter draws: the surface's ratio times the
// painter's own scale (a board shown smaller than its picture is drawn through the latter).
qreal drawingPixelRatio(const QPainter& painter);

// Draws the 600 x 600 board picture at (0, 0) in logical pixels, clipped to it. Nothing is
// drawn for a board size without pictures.
void drawBoardPicture(QPainter& painter, const GameModel& game, int mysticPattern);

// A faint stone of `displayCode` on the point, showing what a click there would place.
void drawNextStoneHint(QPainter& painter, const GameModel& game, int mysticPattern,
                       MovePoint point, int displayCode);

// The keyboard cursor: a frame just inside the point's cell, in a colour of its own.
void drawKeyboardCursor(QPainter& painter, int boardSize, MovePoint point);

} // namespace quelda
