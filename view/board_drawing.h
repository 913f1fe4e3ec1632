#pragma once
// The board picture: board image, stones through their disc mask, and the last-move outline.

#include "game_model.h"
#include "image_numbers.h"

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

// Draws the 600 x 600 board picture at (0, 0) in logical pixels, clipped to it. Nothing is
// drawn for a board size without pictures.
void drawBoardPicture(QPainter& painter, const GameModel& game, int mysticPattern);

} // namespace quelda
