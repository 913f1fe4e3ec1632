/*
 * Works out the coming move's stone code and its pane text from the same cycleCodes lookup, so the
 * two agree.
 */
#include "view/next_stone.h"

#include "rules/move_cycle.h"

namespace quelda {

namespace {
constexpr const char* kArmedSeparator = "  ";
} // namespace

int nextStoneCode(const GameModel& game, bool conditionalChangeArmed) {
    return cycleCodes(game.moveCount() + 1, conditionalChangeArmed).display;
}

QString nextStonePaneText(const GameModel& game, bool conditionalChangeArmed, bool removalArmed) {
    // With eight moves shown, this is 9, the number nextStoneCode looks up too.
    const int next = game.moveCount() + 1;
    QString text = QString::fromUtf8(kNextStoneLabel) +
                   QString::fromUtf8(cycleCodes(next, conditionalChangeArmed).label) +
                   QStringLiteral("（第%1手）").arg(next);
    if (conditionalChangeArmed)
        text += QString::fromUtf8(kArmedSeparator) + QString::fromUtf8(kChangeArmedText);
    // With both flags set, the removal text follows the change text.
    if (removalArmed)
        text += QString::fromUtf8(kArmedSeparator) + QString::fromUtf8(kRemovalArmedText);
    return text;
}

} // namespace quelda
