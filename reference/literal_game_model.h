#pragma once
// One game read the literal way: the four planes, the three ordered string lists, the record and
// the counters, and every rule as a direct walk over them. No index, no memo, no shortcut: a
// string is found by scanning its list, an eye region is looked for from scratch for every
// string that asks, the ko test replays the record twice from the empty board.
//
// The production rules must give the same planes, lists (order included), counters, labels and
// messages; the differential test holds them against this model.

#include <string>

#include "rules/board_plane.h"
#include "rules/stone_string.h"

namespace quelda::reference {

class LiteralGameModel {
public:
    explicit LiteralGameModel(int boardSize = 9);

    int boardSize;   // 9, 13 or 19

    // The position: what is drawn, the holographic board, the base board, the working plane.
    BoardPlane displayBoard, holoBoard, baseBoard, scratchBoard;
    StringList holoStrings, baseStrings, scratchStrings;   // in list order

    // The record and the counters.
    MoveList moveList;
    int moveCount = 0, captureCount = 0, changePermitted = 0;
    std::string lastMoveLabel, lastMoveCode;
    bool recordModified = false;

    // Game life cycle: the reset of a game, a new game, and the size commands (a new game and
    // then the reset once more).
    void clearGame();
    void newGame();
    void switchBoardSize(int size);
    // Navigation's reset: the three game planes empty, holoStrings and baseStrings emptied.
    void emptyPosition();

    bool onBoard(MovePoint p) const;

    // Placement of move moveCount + 1 on a point that passed the click's tests; a changed stone
    // when `changeArmed`. A point off the board changes nothing.
    void placeMove(MovePoint p, bool changeArmed);
    // The capture and attribution sequence after a stone was put on p, both halves.
    void settleAfterMove(MovePoint p);

    // Captures and attribution.
    void captureOnBase();
    void removeStringAt(StringList& list, BoardPlane& plane, MovePoint p);
    void rebuildBaseStrings();
    void resolveMysticStones();
    bool hasEyeRegion(const StoneString& string) const;

    // Legality, with the rules' arguments: true forbids. Black and white moves:
    bool isSuicide(int side, int column, int row) const;
    bool isKo(int column, int row);   // replays the record twice into the scratch plane
    // Mystic stones (`ending` is the last digit of the move's number):
    bool isTighteningCapture(int column, int row) const;
    bool isAttributeChangeCapture(int column, int row);   // a trial placement, then restored
    bool isOpponentEye(int ending, int column, int row) const;
    bool isOpponentTigerMouth(int ending, int column, int row) const;
    // The permission of the conditional change after a move ending in 8 or 9:
    bool leavesStringInAtari(int ending, int column, int row) const;

    // Passes.
    void onPass();
    void onPassToEight();

    // The right click: the holographic string at p goes when removal is on, then the base
    // strings are rebuilt and judged again.
    void rightClick(MovePoint p, bool removalOn);

private:
    void writeRecordEntry(int moveNumber, MovePoint p);
    void pass(MovePoint at);
    void takeOffBaseString(size_t index);
    void replayIntoScratch(int count, const MovePoint* candidate);
};

} // namespace quelda::reference
