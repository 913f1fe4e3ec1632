#pragma once
// The text over the board picture: the status line under the board and the move numbers.

#include <QString>

#include <array>

#include "rules/game_model.h"

class QFont;
class QPainter;

namespace quelda {

inline constexpr int kStatusLineX = 20;
inline constexpr int kStatusLineY = 610;
inline constexpr int kBannerX = 200;
inline constexpr const char* kBannerText = "澄岭奥澜围棋打谱及人机对弈软件Quelda";

struct NumberModes {
    int lastMove = 0;
    int lastTen = 0;
    int all = 0;
};

using NumberedPoints = std::array<std::array<int, kGridSize>, kGridSize>;

// The text font (a CJK face: the labels and the banner are Chinese) at a pixel size.
QFont viewFont(int pixelSize);

// The font of a move number of `digits` digits on a board: the usual size while it fits inside
// the stone, smaller for longer numbers so that every number fits.
QFont moveNumberFont(int boardSize, int digits);

// Label, move number and point code of the last move, e.g. "黑1.00"; empty before the first move.
QString statusText(const GameModel& game);

// The status line; with no move on the board the area stays as the caller left it (blank).
void drawStatusLine(QPainter& painter, const GameModel& game);

// Numbers of every mode that is on, newest first, one per point; on a mystic stone counted for
// a side in colours that leave the side's disc visible (view/number_ink.h). Numbers whose digits
// would be too small on the screen to read are left out.
void drawMoveNumbers(QPainter& painter, const GameModel& game, const NumberModes& modes,
                     NumberedPoints& numberedPoints);

} // namespace quelda
