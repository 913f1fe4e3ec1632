// The game's life cycle, placement with its settling, passes and the right click.

#include "reference/literal_game_model.h"

#include "reference/literal_strings.h"
#include "rules/move_cycle.h"

namespace quelda::reference {

LiteralGameModel::LiteralGameModel(int size) : boardSize(size) {
    // The attribution reads the scratch plane's rim: it holds the rim code from the start.
    scratchBoard.resetForBoard(boardSize);
    clearGame();
}

void LiteralGameModel::emptyPosition() {
    for (BoardPlane* plane : {&displayBoard, &holoBoard, &baseBoard}) plane->resetForBoard(boardSize);
    holoStrings.clear();
    baseStrings.clear();
}

void LiteralGameModel::clearGame() {
    emptyPosition();
    scratchStrings.clear();
    moveCount = 0;
    moveList = MoveList();
}

void LiteralGameModel::newGame() {
    clearGame();
    recordModified = false;
}

void LiteralGameModel::switchBoardSize(int size) {
    boardSize = size;
    newGame();
    clearGame();
}

bool LiteralGameModel::onBoard(MovePoint p) const {
    return 1 <= p.column && p.column <= boardSize && 1 <= p.row && p.row <= boardSize;
}

void LiteralGameModel::writeRecordEntry(int moveNumber, MovePoint p) {
    const size_t earlier = static_cast<size_t>(moveNumber) - 1;
    if (moveList.size() > earlier) moveList.erase(moveList.begin() + static_cast<std::ptrdiff_t>(earlier), moveList.end());
    if (moveList.size() != earlier) return;   // a record shorter than the position: left alone
    moveList.push_back(p);
    recordModified = true;
}

void LiteralGameModel::placeMove(MovePoint p, bool changeArmed) {
    if (!onBoard(p)) return;
    moveCount += 1;
    lastMoveCode = pointCode(boardSize, p.column, p.row);
    const CycleCodes codes = cycleCodes(moveCount, changeArmed);
    displayBoard.set(p, codes.display);
    holoBoard.set(p, codes.holo);
    baseBoard.set(p, codes.base);
    lastMoveLabel = codes.label;
    writeRecordEntry(moveCount, p);
    addStone(holoStrings, holoBoard, p);
    addStone(baseStrings, baseBoard, p);
    settleAfterMove(p);
}

void LiteralGameModel::settleAfterMove(MovePoint p) {
    // Capture, attribution, rebuild, the mover's string last; and all of it a second time.
    int half = 0;
    do {
        captureOnBase();
        resolveMysticStones();
        rebuildBaseStrings();
        moveToTail(baseStrings, p);
    } while (++half < 2);
}

void LiteralGameModel::pass(MovePoint at) {
    moveCount += 1;
    const CycleCodes codes = cycleCodes(moveCount, false);
    displayBoard.set(at, codes.display);   // a rim cell: nothing else sees the pass
    lastMoveLabel = codes.label;
    lastMoveCode = pointCode(boardSize, at.column, at.row);
    writeRecordEntry(moveCount, at);
}

void LiteralGameModel::onPass() { pass({boardSize + 2, boardSize + 1}); }

void LiteralGameModel::onPassToEight() {
    const int ending = moveCount % 10;
    if (ending >= 8) return;
    for (int k = ending; k < 8; ++k) pass({boardSize + 2, boardSize + 2});
}

void LiteralGameModel::rightClick(MovePoint p, bool removalOn) {
    // The reach is the largest board's on every size.
    const bool reachable = 1 <= p.column && p.column <= 19 && 1 <= p.row && p.row <= 19;
    if (reachable && removalOn && holoBoard.at(p) != kEmpty) removeStringAt(holoStrings, holoBoard, p);
    rebuildBaseStrings();
    if (moveCount >= 1 && moveCount <= static_cast<int>(moveList.size()))
        moveToTail(baseStrings, moveList[static_cast<size_t>(moveCount) - 1]);
    captureOnBase();
}

} // namespace quelda::reference
