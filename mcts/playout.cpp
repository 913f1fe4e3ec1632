#include "mcts/playout.h"

#include "mcts/string_reading.h"

namespace quelda::mcts {

namespace {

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
        const StringReading string = readString(position, p, 2);
        if (string.liberties != 1 || !playable(position, string.liberty)) continue;
        if (code == -player) return SearchMove::at(string.liberty);
        // Extending is worth it only when it gains liberties.
        if (!escape && !readTactics(position, string.liberty, player).selfAtari)
            escape = SearchMove::at(string.liberty);
    }
    return escape;
}

} // namespace

std::optional<SearchMove> playoutMove(const SearchPosition& position, std::optional<MovePoint> last,
                                      Rng& rng) {
    if (last) {
        if (std::optional<SearchMove> answer = answerToLastMove(position, *last)) return answer;
    }
    return position.randomPlayoutMove(rng);
}

bool playOut(SearchPosition& position, std::optional<MovePoint> last, int maxMoves, Rng& rng,
             std::vector<PlayedPoint>& played, const std::atomic<bool>* stop) {
    for (int moves = 0; moves < maxMoves && position.consecutivePasses() < 2; ++moves) {
        if (stop && stop->load(std::memory_order_relaxed)) return false;
        const int player = position.playerToMove();
        const std::optional<SearchMove> move = playoutMove(position, last, rng);
        if (!move) {
            position.play(SearchMove::pass());
            last.reset();
            continue;
        }
        position.play(*move);
        played.push_back({move->point, player});
        last = move->point;
    }
    return true;
}

} // namespace quelda::mcts
