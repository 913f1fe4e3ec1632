/*
 * Judges a proposed point against the position and, for a human's move, also places it. Each
 * judgement numbers the coming move as moveCount() + 1, and the last digit picks the branch:
 * suicide and ko for an ordinary stone, the capture, eye and tiger's mouth tests at a mystic turn.
 * A human's move runs from playHumanMove through firstRefusal to the placement and then
 * postMoveStep, whose result requestConditionalChange reads later. The attribute-change test
 * rewrites the string lists, so even a refused point can leave the model altered.
 */
#include "rules/move_flow.h"

#include "rules/messages.h"

namespace quelda {

namespace {

// Rim cells are not kEmpty, so the board's edge counts as occupied: a corner point needs only its
// two on-board neighbours filled.
bool allNeighboursOccupied(const BoardPlane& base, MovePoint p) {
    for (const MovePoint n : neighboursOf(p))   // left, right, up, down
        if (base.at(n) == kEmpty) return false;
    return true;
}

// Suicide is only asked where no neighbour is empty: a stone with a free neighbour has a liberty.
bool isBlackOrWhiteSuicide(GameModel& game, int colour, MovePoint p) {
    return allNeighboursOccupied(game.baseBoard(), p) && game.isSuicide(colour, p.column, p.row);
}

bool isOpponentEyeOrTigerMouth(const GameModel& game, int ending, MovePoint p) {
    return game.isOpponentEye(ending, p.column, p.row) ||
           game.isOpponentTigerMouth(ending, p.column, p.row);
}

} // namespace

const char* firstRefusal(GameModel& game, bool changeArmed, int column, int row) {
    const MovePoint p{column, row};
    if (game.displayBoard().at(p) != kEmpty) return msg::kOccupied;

    const int n = game.moveCount() + 1;
    if (!isMysticTurn(n)) {
        if (isBlackOrWhiteSuicide(game, sideCode(n), p)) return msg::kSuicide;
        if (game.isKo(column, row)) return msg::kKo;
        return nullptr;
    }
    // Both capture prohibitions are evaluated whatever the mode (the second one reorders the
    // string lists); an armed conditional change only suppresses their refusal.
    if (game.isTighteningCapture(column, row) && !changeArmed) return msg::kTighteningCapture;
    // The call stands left of && so that it runs with the change armed too. An unarmed tightening
    // refusal returns earlier, and then the lists keep their order.
    if (game.isAttributeChangeCapture(column, row) && !changeArmed)
        return msg::kAttributeChangeCapture;
    const int ending = moveEnding(n);
    // An armed change does not lift these two refusals.
    if (game.isOpponentEye(ending, column, row)) return msg::kOpponentEye;
    if (game.isOpponentTigerMouth(ending, column, row)) return msg::kOpponentTigerMouth;
    return nullptr;
}

bool refusesEnginePoint(GameModel& game, MovePoint p) {
    // The board test comes first, so the plane is read only for a point on the board.
    if (!game.isBoardPoint(p) || game.holoBoard().at(p) != kEmpty) return true;
    const int n = game.moveCount() + 1;
    if (!isMysticTurn(n))
        return isBlackOrWhiteSuicide(game, sideCode(n), p) || game.isKo(p.column, p.row);
    return isOpponentEyeOrTigerMouth(game, moveEnding(n), p) ||
           game.isTighteningCapture(p.column, p.row) ||
           game.isAttributeChangeCapture(p.column, p.row);
}

bool refusesSubstitutePoint(GameModel& game, MovePoint p) {
    if (game.displayBoard().at(p) != kEmpty) return true;
    const int n = game.moveCount() + 1;
    if (!isMysticTurn(n))
        return isBlackOrWhiteSuicide(game, sideCode(n), p) || game.isKo(p.column, p.row);
    // The || chain stops at the first test that holds, so the list-reordering trial runs only for
    // points that pass the others.
    return game.isTighteningCapture(p.column, p.row) ||
           isOpponentEyeOrTigerMouth(game, moveEnding(n), p) ||
           game.isAttributeChangeCapture(p.column, p.row);
}

void postMoveStep(GameModel& game, int column, int row) {
    // moveCount() already includes the stone just placed: after move 18 the ending is 8 and the
    // permission concerns move 19. After move 20 nothing is judged.
    if (precedesMysticTurn(game.moveCount())) game.judgeChangePermission(moveEnding(game.moveCount()), column, row);
}

ClickVerdict playHumanMove(GameModel& game, bool changeArmed, int column, int row) {
    if (!game.isBoardPoint(column, row)) return {ClickOutcome::Ignored, nullptr};
    if (const char* refusal = firstRefusal(game, changeArmed, column, row))
        return {ClickOutcome::Refused, refusal};
    game.placeMove(column, row, changeArmed);
    postMoveStep(game, column, row);
    return {ClickOutcome::Accepted, nullptr};
}

ChangeRequest requestConditionalChange(const GameModel& game) {
    if (!precedesMysticTurn(game.moveCount())) return {nullptr, false};
    if (!game.changePermitted()) return {msg::kChangeNotPermitted, false};
    return {msg::kChangeArmed, true};
}

} // namespace quelda
