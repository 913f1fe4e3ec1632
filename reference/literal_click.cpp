#include "reference/literal_click.h"

#include "rules/messages.h"
#include "rules/move_cycle.h"

namespace quelda::reference {

const char* refusalOf(LiteralGameModel& game, const ClickState& state, MovePoint p) {
    // 1. An occupied point, as the display board shows it.
    if (game.displayBoard.at(p) != kEmpty) return msg::kOccupied;

    // 2. The move under test.
    const int moveNumber = game.moveCount + 1;
    const int ending = moveNumber % 10;
    const int side = sideCode(moveNumber);
    const bool blackOrWhite = side == kBlack || side == kWhite;

    // 3. Suicide, asked only of a point with no empty neighbour on the base board.
    if (blackOrWhite) {
        int emptyNeighbours = 0;
        for (const MovePoint q : neighboursOf(p)) emptyNeighbours += game.baseBoard.at(q) == kEmpty;
        if (emptyNeighbours == 0 && game.isSuicide(side, p.column, p.row)) return msg::kSuicide;
    }
    // 4. Ko.
    if (blackOrWhite && game.isKo(p.column, p.row)) return msg::kKo;

    // 5 and 6. The two capture prohibitions of a mystic stone run whatever the mode; an armed
    // conditional change only keeps them from refusing.
    const bool armed = state.conditionalChangeMode;
    if (side == 2 && game.isTighteningCapture(p.column, p.row) && !armed) return msg::kTighteningCapture;
    if (side == 2 && game.isAttributeChangeCapture(p.column, p.row) && !armed) return msg::kAttributeChangeCapture;

    // 7 and 8. Eye and tiger's mouth, whatever the mode.
    if (ending == 9 || ending == 0) {
        if (game.isOpponentEye(ending, p.column, p.row)) return msg::kOpponentEye;
        if (game.isOpponentTigerMouth(ending, p.column, p.row)) return msg::kOpponentTigerMouth;
    }
    return nullptr;
}

ClickAnswer leftClick(LiteralGameModel& game, ClickState& state, MovePoint p) {
    if (!state.acceptClicks || !state.boardInputEnabled || !game.onBoard(p)) return {};
    if (const char* message = refusalOf(game, state, p)) return {ClickResult::Refused, message};

    state.acceptClicks = true;
    game.placeMove(p, state.conditionalChangeMode);
    state.conditionalChangeMode = false;

    // The post-move step: after a move ending in 8 or 9, may the next side change its stone?
    const int placed = game.moveCount % 10;
    if (placed == 8 || placed == 9) game.changePermitted = game.leavesStringInAtari(placed, p.column, p.row) ? 1 : 0;
    return {ClickResult::Placed, nullptr};
}

const char* conditionalChange(const LiteralGameModel& game, ClickState& state) {
    const int last = game.moveCount % 10;
    if (last != 8 && last != 9) return nullptr;
    if (game.changePermitted == 0) return msg::kChangeNotPermitted;
    state.conditionalChangeMode = true;
    return msg::kChangeArmed;
}

void switchRemovalOn(ClickState& state) { state.removalMode = true; }

void rightClick(LiteralGameModel& game, const ClickState& state, MovePoint p) {
    game.rightClick(p, state.removalMode);
}

} // namespace quelda::reference
