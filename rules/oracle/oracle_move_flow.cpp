/*
 * Takes a click through the gate, the board check and the refusal tests, then places the stone and
 * settles whether the next side may change its own. The armed change lives in ViewFlags:
 * onConditionalChange sets it, firstRefusal reads it to silence the capture refusals, and
 * humanClick hands it to placeMove. The permission lives in the model, written by postMoveStep and
 * read by onConditionalChange.
 */
#include "oracle_move_flow.h"

#include "messages.h"

namespace quelda::oracle {

namespace {
bool allNeighboursOccupied(const BoardPlane& base, int column, int row) {
    for (const MovePoint n : neighboursOf({column, row}))
        if (base.at(n) == kEmpty) return false;
    return true;
}
} // namespace

const char* firstRefusal(GameModel& game, const ViewFlags& flags, int column, int row) {
    if (game.displayBoard.at(column, row) != kEmpty) return msg::kOccupied;

    const int n = game.moveCount + 1;
    // With moveCount 8 the coming move is n = 9, so r is 9; here r is the last digit, not a row.
    const int r = n % 10;
    const int side = sideCode(n);
    const bool changeArmed = flags.conditionalChangeMode != 0;

    // Black and white moves: suicide, then ko. The suicide test is only asked when no neighbour
    // is empty.
    if (side == kBlack || side == kWhite) {
        if (allNeighboursOccupied(game.baseBoard, column, row) && game.isSuicide(side, column, row))
            return msg::kSuicide;
        if (game.isKo(column, row)) return msg::kKo;
    }
    // Mystic stones: both capture prohibitions are evaluated whatever the mode (the second one
    // reorders the string lists); an armed conditional change only suppresses their refusal.
    if (side == 2) {
        // When this refuses, the attribute-change trial below is not run and the lists keep their
        // order.
        if (game.isTighteningCapture(column, row) && !changeArmed) return msg::kTighteningCapture;
        if (game.isAttributeChangeCapture(column, row) && !changeArmed)
            return msg::kAttributeChangeCapture;
    }
    // changeArmed plays no part here, so an armed change is still refused in an eye or a tiger's
    // mouth.
    if (r == 9 || r == 0) {
        if (game.isOpponentEye(r, column, row)) return msg::kOpponentEye;
        if (game.isOpponentTigerMouth(r, column, row)) return msg::kOpponentTigerMouth;
    }
    return nullptr;
}

ClickVerdict judgeClick(GameModel& game, const ViewFlags& flags, int boardInputEnabled,
                        int column, int row) {
    if (!flags.acceptClicks || !boardInputEnabled) return {ClickOutcome::Ignored, nullptr};
    // This must precede firstRefusal, which reads the plane at the point without checking it.
    if (!game.isBoardPoint(column, row)) return {ClickOutcome::Ignored, nullptr};
    if (const char* refusal = firstRefusal(game, flags, column, row))
        return {ClickOutcome::Refused, refusal};
    return {ClickOutcome::Accepted, nullptr};
}

void postMoveStep(GameModel& game, int column, int row) {
    const int r = game.moveCount % 10;
    // Other endings leave changePermitted as it stood. After move 28, r is 8 and the answer
    // applies to move 29.
    if (r == 8 || r == 9) game.changePermitted = game.leavesStringInAtari(r, column, row);
}

ClickVerdict humanClick(GameModel& game, ViewFlags& flags, int boardInputEnabled, int column,
                        int row) {
    const ClickVerdict verdict = judgeClick(game, flags, boardInputEnabled, column, row);
    // An ignored or refused click returns before the flags are touched or a stone is placed.
    if (verdict.outcome != ClickOutcome::Accepted) return verdict;
    flags.acceptClicks = 1;
    game.placeMove(column, row, flags.conditionalChangeMode);
    // Runs after the placement because it reads the advanced moveCount and the position with the
    // new stone.
    postMoveStep(game, column, row);
    return verdict;
}

const char* onConditionalChange(const GameModel& game, ViewFlags& flags) {
    const int m = game.moveCount % 10;
    // Both early returns leave the flags unchanged; the mode is set only once the permission is
    // confirmed.
    if (m != 8 && m != 9) return nullptr;
    if (!game.changePermitted) return msg::kChangeNotPermitted;
    flags.conditionalChangeMode = 1;
    return msg::kChangeArmed;
}

} // namespace quelda::oracle
