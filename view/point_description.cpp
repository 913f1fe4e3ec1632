/*
 * Puts the position into Chinese phrases. pointDescription does the central work: it takes the
 * stone's name from stoneName and its number from moveNumberAt, and boardDescription and
 * opponentMoveText build on its result. Moves are counted up to the smaller of moveCount() and the
 * list's length, so list entries beyond the position shown play no part.
 */
#include "view/point_description.h"

#include <algorithm>

namespace quelda {

namespace {

// Null stands for a code without a stone, which pointDescription reports as an empty point.
const char* stoneName(int displayCode) {
    switch (displayCode) {
    case kBlack: return "黑子";
    case kWhite: return "白子";
    case kMysticBase: return "玄子（无主）";
    case kDisplayMysticBlack: return "玄子（归黑方）";
    case kDisplayMysticWhite: return "玄子（归白方）";
    case kMysticHolo: return "玄子";
    default: return nullptr;
    }
}

} // namespace

QString boardAccessibleName(const GameModel& game) {
    return QStringLiteral("%1路棋盘").arg(game.boardSize());
}

std::optional<int> moveNumberAt(const GameModel& game, MovePoint point) {
    if (!game.isBoardPoint(point) || game.displayBoard().at(point) == kEmpty) return std::nullopt;
    const int shown = std::min<int>(game.moveCount(), static_cast<int>(game.moveList().size()));
    // A later stone on the same point means the earlier one was taken: the newest entry counts.
    for (int n = shown; n >= 1; --n)
        if (game.moveList()[n - 1] == point) return n;
    return std::nullopt;
}

QString pointDescription(const GameModel& game, MovePoint point) {
    QString text = QStringLiteral("第%1列第%2行：").arg(point.column).arg(point.row);
    // The board is read only after isBoardPoint holds; a point off it gets the empty wording.
    const char* stone = game.isBoardPoint(point) ? stoneName(game.displayBoard().at(point)) : nullptr;
    if (!stone) return text + QStringLiteral("空点");
    text += QString::fromUtf8(stone);
    // A stone with no list entry is described without a number.
    if (const std::optional<int> number = moveNumberAt(game, point))
        text += QStringLiteral("，第%1手").arg(*number);
    return text;
}

QString boardDescription(const GameModel& game, std::optional<MovePoint> cursor,
                         const QString& nextStone) {
    std::optional<MovePoint> point = cursor;
    // If the last move is a pass, point stays unset and only nextStone is returned.
    const int shown = std::min<int>(game.moveCount(), static_cast<int>(game.moveList().size()));
    // Without a cursor the point of interest is the last move's.
    if (!point && shown >= 1 && game.isBoardPoint(game.moveList()[shown - 1]))
        point = game.moveList()[shown - 1];
    return point ? pointDescription(game, *point) + QStringLiteral("。") + nextStone : nextStone;
}

QString opponentMoveText(const GameModel& game) {
    const int shown = std::min<int>(game.moveCount(), static_cast<int>(game.moveList().size()));
    if (shown < 1) return {};
    // Move 12 is entry 11 of the list.
    const MovePoint last = game.moveList()[shown - 1];
    if (!game.isBoardPoint(last)) return QStringLiteral("对手：虚着，第%1手").arg(shown);
    return QStringLiteral("对手：") + pointDescription(game, last);
}

} // namespace quelda
