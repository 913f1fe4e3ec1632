/*
 * Plays a position forward, trying cheap local answers before falling back on a random point.
 * playOut asks playoutMove for each move and hands it the point just played, so the local answers
 * look around that point; after a pass there is none and the choice is random. The position is
 * changed in place, and the points with their players are appended to the caller's list, which the
 * tree search reads for its all-moves-as-first statistics.
 */
#include "mcts/playout.h"

#include "mcts/shapes.h"
#include "mcts/string_reading.h"

namespace quelda::mcts {

namespace {

// The legality test stands last, so occupied points and own eyes never reach it.
bool playable(const SearchPosition& position, MovePoint p) {
    return position.baseAt(p) == 0 && !position.isOwnEye(p) &&
           position.isLegal(SearchMove::at(p));
}

// A string next to the last move with one liberty: the opponent's to take, the mover's to save.
std::optional<SearchMove> answerToLastMove(const SearchPosition& position, MovePoint last) {
    const int player = position.playerToMove();
    MovePoint around[5];
    neighbours(last, around);
    around[4] = last;
    std::optional<SearchMove> escape;
    for (const MovePoint p : around) {
        const int code = position.baseAt(p);
        if (code != 1 && code != -1) continue;
        // Counting up to 2 is what tells atari from safety: with a cap of 1 a string with many
        // liberties would read 1 as well.
        const StringReading string = readString(position, p, 2);
        if (string.liberties != 1 || !playable(position, string.liberty)) continue;
        // A capture returns at once, even when an escape was found at an earlier neighbour; the
        // escape waits until all five points are read.
        if (code == -player) return SearchMove::at(string.liberty);
        // Extending is worth it only when it gains liberties.
        if (!escape && !readTactics(position, string.liberty, player).selfAtari)
            escape = SearchMove::at(string.liberty);
    }
    return escape;
}

// One of the shape points among the last move's eight neighbours that is no self-atari. The
// click's tests, dear on a mystic turn, are asked of the drawn point only.
std::optional<SearchMove> shapeAnswer(const SearchPosition& position, MovePoint last, Rng& rng) {
    MovePoint found[8];
    int count = 0;
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr) {
            const MovePoint p{last.column + dc, last.row + dr};
            if ((dc == 0 && dr == 0) || !isShapePoint(position, p) || position.isOwnEye(p)) continue;
            if (readTactics(position, p, position.playerToMove()).selfAtari) continue;
            found[count++] = p;
        }
    while (count > 0) {
        const int i = static_cast<int>(static_cast<uint64_t>(rng()) % static_cast<uint64_t>(count));
        if (position.isLegal(SearchMove::at(found[i]))) return SearchMove::at(found[i]);
        // A refused point is overwritten by the last one and the list shrinks: with three points
        // and the first refused, the third takes its place and two remain. So no point is asked
        // twice and the loop ends.
        found[i] = found[--count];
    }
    return std::nullopt;
}

} // namespace

std::optional<SearchMove> playoutMove(const SearchPosition& position, std::optional<MovePoint> last,
                                      Rng& rng, bool shapes) {
    if (last) {
        if (std::optional<SearchMove> answer = answerToLastMove(position, *last)) return answer;
        if (shapes) {
            if (std::optional<SearchMove> answer = shapeAnswer(position, *last, rng)) return answer;
        }
    }
    return position.randomPlayoutMove(rng);
}

bool playOut(SearchPosition& position, std::optional<MovePoint> last, int maxMoves, Rng& rng,
             std::vector<PlayedPoint>& played, const std::atomic<bool>* stop, bool shapes,
             int attributionPeriod) {
    // The caller's period is put back on both ways out, the stopped one included.
    const int rulesPeriod = position.attributionPeriod();
    position.setAttributionPeriod(attributionPeriod);
    for (int moves = 0; moves < maxMoves && position.consecutivePasses() < 2; ++moves) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            position.setAttributionPeriod(rulesPeriod);
            return false;
        }
        const int player = position.playerToMove();
        const std::optional<SearchMove> move = playoutMove(position, last, rng, shapes);
        if (!move) {
            position.play(SearchMove::pass());
            // A pass uses up one of maxMoves but is not recorded in `played`.
            last.reset();
            continue;
        }
        position.play(*move);
        played.push_back({move->point, player});
        last = move->point;
    }
    // With a period of 1 nothing is left open; otherwise moves since the last attribution may be,
    // and the caller scores the position next.
    if (attributionPeriod != 1) position.settleAttribution();
    position.setAttributionPeriod(rulesPeriod);
    return true;
}

} // namespace quelda::mcts
