#pragma once
// Record navigation by replay. A position is never edited back or forth: it is rebuilt by
// replaying record entries through the same stone writing, string building and settling as play.
// The record itself, recordModified and the armed conditional change are never touched.

#include "record/progress.h"
#include "rules/game_model.h"

namespace quelda {

// Replays record entry i (0-based) as move number i + 1 onto the current position, through
// GameModel::replayStone or, for an entry that is not a point of the board (passes, foreign
// entries), GameModel::replayPass, which only sets the last-move code and label. ReplayKind
// (rules/game_model.h): only the one-move steps recompute changePermitted from replayed moves
// ending in 8 or 9. moveCount is left alone.
void replayEntry(GameModel& game, int i, ReplayKind kind = ReplayKind::Plain);

// Empty board, then entries 0 .. count - 1 replayed in order; moveCount is set to count.
// `progress` hears entries replayed of those to replay when there are many.
void replayFromStart(GameModel& game, int count, ReplayKind kind,
                     const ProgressObserver& progress = {});

void stepBack(GameModel& game);      // nothing at moveCount 0
void stepForward(GameModel& game);   // nothing at the end of the record
void goToStart(GameModel& game);     // empties the board; label, code and changePermitted stay
// Replays only the missing entries onto the position shown.
void goToEnd(GameModel& game, const ProgressObserver& progress = {});

} // namespace quelda
