#pragma once
// The state of one game as the document holds it: four planes, the string lists, the record
// and the counters, with every rule that changes or judges them. The state is read through
// const accessors and changed only through the operations below: the rules' own, the record's
// (load, size switch, modified flag), navigation's replay steps, and installPosition for a whole
// state built elsewhere.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/board_plane.h"
#include "rules/game_position.h"
#include "rules/move_cycle.h"
#include "rules/scratch_replay.h"
#include "rules/stone_strings.h"

namespace quelda {

// Only the one-move steps recompute changePermitted from replayed moves ending in 8 or 9.
enum class ReplayKind { Plain, OneMoveStep };

class GameModel {
public:
    explicit GameModel(int boardSize = 9);

    // --- reading ---------------------------------------------------------------------------
    // The board size the rules work on: 9, 13 or 19 (a program-wide setting the owner keeps here).
    int boardSize() const { return boardSize_; }
    // What the view draws and the occupied test reads.
    const BoardPlane& displayBoard() const { return displayBoard_; }
    // Every stone as placed; mystic stones are 7.
    const BoardPlane& holoBoard() const { return holoBoard_; }
    // Mystic stones attributed: 2, 1 or -1; liberties live here.
    const BoardPlane& baseBoard() const { return baseBoard_; }
    // Working plane of the ko replay and the attribution.
    const BoardPlane& scratchBoard() const { return scratchBoard_; }
    int changePermitted() const { return changePermitted_; }
    int moveCount() const { return moveCount_; }
    int captureCount() const { return captureCount_; }
    // "黑", "白", "玄", or "" before the first move.
    const std::string& lastMoveLabel() const { return lastMoveLabel_; }
    // Two chars, "" before the first move.
    const std::string& lastMoveCode() const { return lastMoveCode_; }
    const StringList& holoStrings() const { return holoStrings_; }
    const StringList& baseStrings() const {
        writeOutBaseStrings();
        return baseStrings_;
    }
    const StringList& scratchStrings() const { return scratchStrings_; }
    const MoveList& moveList() const { return moveList_; }
    // Changes with every change of the record, and no two records that differ share one (copies
    // of a game share it until either changes its record): the memos skip comparing a record
    // of millions of entries with their copy while it holds.
    uint64_t recordStamp() const { return recordStamp_; }
    bool recordModified() const { return recordModified_; }
    // False once a manual removal has taken stones off: the mystic stones keep the colours of the
    // last attribution until the next move settles. The checker compares colours only while true.
    bool attributionCurrent() const { return attributionCurrent_; }

    // The whole state as plain data, and a whole state put in place of this one (the ko test's
    // memo starts again). The rules do not judge an installed state: checkConsistency does.
    GamePosition position() const;
    void installPosition(GamePosition position);

    // --- reset -----------------------------------------------------------------------------
    // Empties the three game planes for boardSize, the three lists, moveCount and the record.
    void clearGame();
    // The three game planes back to the empty board and holoStrings/baseStrings emptied
    // (navigation's reset; the record is kept).
    void resetPosition();
    // The size the next clearGame empties the planes for; until then the planes keep theirs.
    void setBoardSize(int size);
    // The size switch for a record just read that belongs on another board: the game is cleared
    // on `size` and the record kept, shown at the empty board.
    void switchBoardKeepingRecord(int size);

    // --- the record ------------------------------------------------------------------------
    // The record replaced by `moves`; the position and moveCount are the caller's.
    void replaceRecord(MoveList moves);
    // `moves` appended after the last entry, the room taken before the first goes in.
    void appendToRecord(const MoveList& moves);
    // Room for `entries` in the record, so that the next move does not copy all of it.
    void reserveRecord(size_t entries);
    void setRecordModified(bool modified) { recordModified_ = modified; }
    // Record entry for move n: drops the entries taken back by navigation, appends, marks modified.
    void recordEntry(int moveNumber, MovePoint p);

    // --- navigation ------------------------------------------------------------------------
    // The position shown is that of the first `count` entries; the planes are the caller's.
    void setMoveCount(int count) { moveCount_ = count; }
    // Record entry `moveNumber` replayed onto the position through the stone writer of play.
    // Endings 9 and 0 become the side's own colour where the tightening-capture test holds before
    // the move, mystic stones otherwise. On an occupied point the holographic strings holding it
    // are taken off first, as the manual removal does. moveCount is left alone.
    void replayStone(int moveNumber, MovePoint p, ReplayKind kind);
    // An entry off the board (a pass, or one that belongs to a larger board or to nothing): it
    // uses up its move number and shows in the status line, but no plane or list sees it.
    void replayPass(int moveNumber, MovePoint p, ReplayKind kind);

    // What a navigation command changes, kept so that one that runs out of memory half-way can
    // put the game back: everything but the record, its modified flag, the board size and the
    // attribution flag.
    struct ShownState {
        BoardPlane displayBoard, holoBoard, baseBoard, scratchBoard;
        StringList holoStrings, baseStrings, scratchStrings;
        std::string lastMoveLabel, lastMoveCode;
        int changePermitted, moveCount, captureCount;
    };
    ShownState shownState() const;
    // Moves only: nothing to allocate.
    void restoreShownState(ShownState& state) noexcept;

    // What any command changes, kept so that one that runs out of memory half-way can put the
    // whole game back: the position shown, the flags and, with `withRecordTail`, the record's
    // entries from the position shown on (those a move or a pass drops). Without them a command
    // that changed the record anyway (a new game, which allocates nothing) keeps its change.
    struct Backup {
        ShownState shown;
        std::optional<MoveList> recordTail;
        size_t recordSize;
        uint64_t recordStamp;
        int boardSize;
        bool recordModified, attributionCurrent;
    };
    Backup backup(bool withRecordTail) const;
    // Within the record's storage as the command left it: nothing to allocate.
    void restore(Backup& backup) noexcept;

    // --- strings ---------------------------------------------------------------------------
    void rebuildBaseStrings();

    // --- captures and attribution ----------------------------------------------------------
    void captureOnBase();
    // Cells whose base colour the attribution changed go into `recoloured` when it is given.
    void resolveMysticStones(std::vector<MovePoint>* recoloured = nullptr);
    bool hasEyeRegion(const StoneString& string) const;

    // --- placement -------------------------------------------------------------------------
    // Places move moveCount + 1 at a point the caller found legal; with changeArmed a mystic turn
    // puts down the side's own colour. The caller disarms its change afterwards. A point outside
    // the board changes nothing.
    void placeMove(int column, int row, bool changeArmed);
    void settleAfterMove(int column, int row);
    // changePermitted from whether the move with that ending (8 or 9) just placed at the point
    // leaves a string of the next side in atari.
    void judgeChangePermission(int ending, int column, int row);

    // --- legality (true forbids) -----------------------------------------------------------
    bool isSuicide(int colour, int column, int row) const;
    // A query: it leaves scratchBoard holding the replayed position after the candidate and
    // keeps the replay's positions for the next test, neither of them game state.
    bool isKo(int column, int row) const;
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
    MovePoint singlePassPoint() const { return {boardSize_ + 2, boardSize_ + 1}; }
    MovePoint passSeriesPoint() const { return {boardSize_ + 2, boardSize_ + 2}; }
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
        return koMemo_.advance(moveList_, recordStamp_, boardSize_, static_cast<int>(moveList_.size()), budget);
    }
    // Forgets the ko test's positions (after a failure in the middle of its replay).
    void clearKoReplay() { koMemo_.clear(); }

    bool isBoardPoint(int column, int row) const { return isOnBoard(boardSize_, column, row); }
    bool isBoardPoint(MovePoint p) const { return isBoardPoint(p.column, p.row); }

private:
    // The memo of replayed positions stores and restores whole positions plane by plane, in the
    // compact form it keeps them in.
    friend class ReplayMemo;

    // The one writer of a move's stone, played or replayed: its codes on the three planes, the
    // last-move code and label, both string lists, then the settling. With `permitBeforeCaptures`
    // changePermitted is judged between the strings and the settling.
    void writeStone(int moveNumber, MovePoint p, bool changed, bool permitBeforeCaptures);
    void removeStringAt(StringList& list, BoardPlane& plane, int column, int row);
    void removeCapturedString(int index);
    void removeCapturedPoints(const std::vector<MovePoint>& captured);
    // The capture passes of a settling while the base list is only a recipe (see below): they
    // ask only the strings the move or the attribution can have taken the last liberty of, and
    // write the list out for a pass that would take more than one string, whose order decides.
    void captureAfterStone(MovePoint stone);
    bool anyCaptureAround(const std::vector<MovePoint>& recoloured) const;
    // Whether a string of `colour` (0: of either colour) next to the point has one liberty left.
    bool neighbourStringInAtari(int colour, int column, int row) const;
    void writeOutBaseStrings() const;
    void restoreHoloStringsAround(const std::vector<MovePoint>& points);

    int boardSize_ = 9;
    BoardPlane displayBoard_;
    BoardPlane holoBoard_;
    BoardPlane baseBoard_;
    mutable BoardPlane scratchBoard_;   // working plane, no game state
    int changePermitted_ = 0;
    int moveCount_ = 0;
    int captureCount_ = 0;
    std::string lastMoveLabel_;
    std::string lastMoveCode_;
    StringList holoStrings_;
    // Between the settling of one move and the capture pass of the next, the rules read the base
    // list only where its order decides, and a replayed record rarely gets there: the list is
    // then kept as the recipe that gives it (the scan-order rebuild of the base board, the last
    // stone's string moved to the tail, the next stone added) and written out when read. While
    // a recipe stands no black or white base string is without a liberty.
    struct BaseListRecipe {
        bool pending = false;
        std::optional<MovePoint> tail;         // the string moved to the tail after the rebuild
        std::optional<MovePoint> addedStone;   // on the base board already; the rebuild is of the board without it

        static BaseListRecipe rebuild() {
            BaseListRecipe recipe;
            recipe.pending = true;
            return recipe;
        }
        static BaseListRecipe rebuildWithTail(MovePoint last) {
            BaseListRecipe recipe = rebuild();
            recipe.tail = last;
            return recipe;
        }
    };
    mutable StringList baseStrings_;
    mutable BaseListRecipe baseRecipe_;
    mutable StringList scratchStrings_;
    MoveList moveList_;
    uint64_t recordStamp_ = 0;
    void stampRecord();
    bool recordModified_ = false;
    bool attributionCurrent_ = true;

    // Positions of the ko test's replay for this record; a copy of the game keeps the two the
    // next test asks for.
    mutable ScratchReplayMemo koMemo_;
};

} // namespace quelda
