/*
 * Picks points with a bias towards contested places and plays whole games with them through the
 * click flow. A picked point may be occupied or forbidden: the flow refuses it and the game loop
 * picks again. One generator in the picker supplies every random choice, so an added or dropped
 * draw changes the rest of the game for the same seed.
 */
#include "tests/support/random_play.h"

namespace quelda::workload {

MovePoint PointPicker::pick(const GameModel& game) {
    const int n = game.boardSize();
    // Rolls 0 to 44 look for liberties and 45 to 74 for a point near a recent move; the others,
    // and searches that find nothing, end in the uniform choice below.
    const int roll = percent();
    if (roll < 45) {
        // A liberty of some string with one or two liberties.
        std::vector<MovePoint> targets;
        for (const StoneString& s : game.baseStrings()) {
            const int colour = game.baseBoard().at(s.points.front());
            // The first point's colour stands for the whole string; strings that are neither black
            // nor white are passed over.
            if ((colour != kBlack && colour != kWhite) || countLiberties(game.baseBoard(), s) > 2) continue;
            // A liberty is entered once for each stone it touches, so one beside two stones of a
            // string is twice as likely.
            for (const MovePoint p : s.points)
                for (const MovePoint q : neighboursOf(p))
                    if (game.baseBoard().at(q) == kEmpty) targets.push_back(q);
        }
        if (!targets.empty())
            return targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(rng_)];
    } else if (roll < 75 && game.moveCount() >= 1 &&
               game.moveCount() <= static_cast<int>(game.moveList().size())) {
        // Next to one of the last four moves.
        const int back = std::uniform_int_distribution<int>(1, std::min(4, game.moveCount()))(rng_);
        const MovePoint recent = game.moveList()[game.moveCount() - back];
        const MovePoint q = neighboursOf(recent)[std::uniform_int_distribution<int>(0, 3)(rng_)];
        if (game.isBoardPoint(q)) return q;
    }
    std::uniform_int_distribution<int> coordinate(1, n);
    const int column = coordinate(rng_);
    return MovePoint{column, coordinate(rng_)};
}

support::ClickReply runCommand(GameModel& game, support::PlayFlags& flags, const PlayCommand& command) {
    switch (command.kind) {
    case PlayCommand::Click: return support::click(game, flags, command.point);
    case PlayCommand::Pass: support::pass(game); break;
    case PlayCommand::ConditionalChange: support::conditionalChange(game, flags); break;
    }
    return {};
}

RandomGame playRandomGame(int boardSize, int moves, unsigned seed, int passPercent) {
    RandomGame g{GameModel(boardSize), support::PlayFlags{}, {}};
    PointPicker picker(seed);
    auto run = [&](PlayCommand command) {
        g.log.push_back(command);
        return runCommand(g.game, g.flags, command);
    };
    while (g.game.moveCount() < moves) {
        // This only requests the change; the move itself follows below. The dice are rolled only
        // when the change is possible, so the draws depend on the position.
        if (precedesMysticTurn(g.game.moveCount()) && g.game.changePermitted() && picker.percent() < 60)
            run({PlayCommand::ConditionalChange, {}});
        if (picker.percent() < passPercent) {
            run({PlayCommand::Pass, {}});
            continue;
        }
        bool placed = false;
        for (int attempt = 0; attempt < 200 && !placed; ++attempt)
            placed = run({PlayCommand::Click, picker.pick(g.game)}).outcome == support::ClickOutcomeKind::Placed;
        // The pass ends a turn on which 200 picks were all turned down.
        if (!placed) run({PlayCommand::Pass, {}});   // nowhere to play: prohibitions everywhere
    }
    return g;
}

} // namespace quelda::workload
