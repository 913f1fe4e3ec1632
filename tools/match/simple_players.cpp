/*
 * Plays one side of a match with random legal moves, with captures put first in one style. A
 * request is worked out at once, but its answer goes through the Qt event loop, so the listener
 * hears it after the call has returned. Answers are dropped if the player is not running by then,
 * so start must come first.
 */
#include "tools/match/simple_players.h"

#include <QTimer>

#include <algorithm>
#include <vector>

#include "mcts/proposal_choice.h"
#include "position/search_position.h"

namespace quelda {

namespace {

int stonesOf(const SearchPosition& position, int colour) {
    int stones = 0;
    for (int column = 1; column <= position.boardSize(); ++column)
        for (int row = 1; row <= position.boardSize(); ++row)
            stones += position.baseAt({column, row}) == colour;
    return stones;
}

} // namespace

template <typename Answer> void SimplePlayer::answerLater(Answer answer) {
    QTimer::singleShot(0, this, [this, answer = std::move(answer)] {
        if (listener_ && running_) answer(*listener_);
    });
}

void SimplePlayer::start(int boardSize) {
    boardSize_ = boardSize;
    running_ = true;
    answerLater([](OpponentListener& listener) { listener.opponentStarted({}); });
}

void SimplePlayer::hearHumanMove(MovePoint) {
    answerLater([](OpponentListener& listener) { listener.humanMoveHeard({}); });
}

void SimplePlayer::proposeMove(const GameModel& game) {
    const SearchPosition position(game);
    std::vector<SearchMove> moves;
    position.legalMoves(moves);
    std::erase_if(moves, [&](const SearchMove& m) { return m.change || position.isOwnEye(m.point); });
    std::shuffle(moves.begin(), moves.end(), random_);
    if (style_ == Style::Capture) {
        // Captures first: the moves that leave the other side fewer stones.
        const int other = -position.playerToMove();
        // A move goes to the front when it lowers this count, say from 5 stones to 4. The stable
        // partition keeps the shuffled order in both groups, so the choice among captures stays
        // random.
        const int before = stonesOf(position, other);
        std::stable_partition(moves.begin(), moves.end(), [&](const SearchMove& m) {
            SearchPosition after = position;
            after.play(m);
            return stonesOf(after, other) < before;
        });
    }
    // The pass stands when the list is empty or the referee takes none of its moves.
    Proposal proposal{Proposal::Kind::Pass, {}, {}};
    for (const SearchMove& m : moves)
        if (refereeTakes(game, m.point, false)) {
            proposal = {Proposal::Kind::Point, m.point, {}};
            break;
        }
    answerLater([proposal](OpponentListener& listener) { listener.moveProposed(proposal); });
}

void SimplePlayer::takeBackProposal() {
    answerLater([](OpponentListener& listener) { listener.proposalTakenBack({}); });
}

void SimplePlayer::hearSubstitute(MovePoint) {
    answerLater([](OpponentListener& listener) { listener.substituteHeard({}); });
}

void SimplePlayer::stop() {
    // This skips answerLater, whose check would drop the report after abandon has cleared
    // running_.
    QTimer::singleShot(0, this, [this] {
        running_ = false;
        if (listener_) listener_->opponentStopped();
    });
}

} // namespace quelda
