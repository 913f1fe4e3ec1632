#pragma once
// The state of one game as the document holds it: four planes, the string lists, the record
// and the counters, with every rule that changes or judges them.

#include <cstdint>
#include <string>
#include <vector>

#include "board_plane.h"
#include "move_cycle.h"
#include "scratch_replay.h"
#include "stone_strings.h"

namespace quelda {

class GameModel {
public:
    explicit GameModel(int boardSize = 9);

    // The board size the rules work on: 9, 13 or 19 (a program-wide setting the owner keeps here).
    int boardSize = 9;

    BoardPlane displayBoard;   // what the view draws and the occupied test reads
    BoardPlane holoBoard;      // every stone as placed; mystic stones are 7
    BoardPlane baseBoard;      // mystic stones attributed: 2, 1 or -1; liberties live here
    BoardPlane scratchBoard;   // working plane of the ko replay and the attribution

    int changePermitted = 0;
    int moveCount = 0;
    int captureCount = 0;
    std::string lastMoveLabel;   // "黑", "白", "玄", or "" before the first move
    std::string lastMoveCode;    // two chars, "" before the first move
    StringList holoStrings;
    StringList baseStrings;
    StringList scratchStrings;
    MoveList moveList;
    bool recordModified = false;
    // False once a manual removal has taken stones off: the mystic stones keep the colours of the
    // last attribution until the next move settles. The checker compares colours only while true.
    bool attributionCurrent = true;

    // --- reset -----------------------------------------------------------------------------
    // Empties the three game planes for boardSize, the three lists, moveCount and the record.
    void clearGame();
    // The three game planes back to the empty board and holoStrings/baseStrings emptied
    // (navigation's reset; the record is kept).
    void resetPosition();

    // --- strings ---------------------------------------------------------------------------
    void rebuildBaseStrings();

    // --- captures and attribution ----------------------------------------------------------
    void captureOnBase();
    void removeStringAt(StringList& list, BoardPlane& plane, int column, int row);
    void resolveMysticStones();
    bool hasEyeRegion(const StoneString& string) const;

    // --- placement -------------------------------------------------------------------------
    // Places move moveCount + 1 at a point the caller found legal; with changeArmed a mystic turn
    // puts down the side's own colour. The caller disarms its change afterwards. A point outside
    // the board changes nothing.
    void placeMove(int column, int row, bool changeArmed);
    void settleAfterMove(int column, int row);
    // Record entry for move n: drops the entries taken back by navigation, appends, marks modified.
    void recordEntry(int moveNumber, MovePoint p);

    // --- legality (true forbids) -----------------------------------------------------------
    bool isSuicide(int colour, int column, int row) const;
    bool isKo(int column, int row);
    bool isTighteningCapture(int column, int row) const;
    // A trial placement of the mystic stone with its settling. The planes come back as they
    // were, but not the rest: both string lists are left rebuilt in scan order (a later capture
    // pass starts from that order), and captureCount is reset and left holding the trial's
    // captures.
    bool isAttributeChangeCapture(int column, int row);
    // `ending` is the last digit of the mystic stone's move number: 9 black's, 0 white's.
    bool isOpponentEye(int ending, int column, int row) const;
    bool isOpponentTigerMouth(int ending, int column, int row) const;
    // `ending` is that of the move just placed at (column, row): 8 asks for black strings, 9 for
    // white ones.
    bool leavesStringInAtari(int ending, int column, int row) const;

    // --- passes ----------------------------------------------------------------------------
    MovePoint singlePassPoint() const { return {boardSize + 2, boardSize + 1}; }
    MovePoint passSeriesPoint() const { return {boardSize + 2, boardSize + 2}; }
    void passAt(MovePoint p);
    void onPass();
    void onPassToEight();

    // --- manual removal (right click after the removal command) ----------------------------
    void rightClickRemoval(int column, int row, bool removalMode);

    // Storage of the ko test's memoised replay positions (for the benchmark's figures).
    size_t koMemoryBytes() const { return koMemo_.memoryBytes(); }
    // Runs the ko test's replay ahead towards the end of the record, at most `budget` entries
    // now, so that the first move there is tested at once. Returns the entries behind it.
    int advanceKoReplay(int budget) {
        return koMemo_.advance(moveList, boardSize, static_cast<int>(moveList.size()), budget);
    }
    // Forgets the ko test's positions (after a failure in the middle of its replay).
    void clearKoReplay() { koMemo_.clear(); }

    bool isBoardPoint(int column, int row) const { return isOnBoard(boardSize, column, row); }
    bool isBoardPoint(MovePoint p) const { return isBoardPoint(p.column, p.row); }

private:
    void removeCapturedString(int index);
    void restoreHoloStringsAround(const std::vector<MovePoint>& points);

    // Positions of the ko test's replay for this record; a copy of the game starts without.
    ScratchReplayMemo koMemo_;
};

} // namespace quelda
