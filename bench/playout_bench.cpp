// The playouts the built-in opponent's search runs (its policy, its attribution) and light
// playouts through the position for search, beside light playouts through the game model; and
// what a search pays for a copy of the position, its legal points and its score.

#include <benchmark/benchmark.h>

#include <random>

#include "mcts/playout.h"
#include "position/light_playout.h"
#include "position/own_eye.h"
#include "rules/move_flow.h"

namespace quelda::bench {
namespace {

int moveCap(int size) { return 10 * size * size; }

// The same playout through the game model: a random empty point, not the mover's own eye and
// passing the click's tests, placed with the post-move step.
int modelPlayout(GameModel& game, std::mt19937& rng, int maxMoves) {
    const int n = game.boardSize();
    int moves = 0, passes = 0;
    std::vector<MovePoint> candidates;
    while (passes < 2 && moves < maxMoves) {
        candidates.clear();
        for (int c = 1; c <= n; ++c)
            for (int r = 1; r <= n; ++r)
                if (game.displayBoard().at(c, r) == kEmpty) candidates.push_back({c, r});
        bool placed = false;
        while (!candidates.empty() && !placed) {
            const size_t i = rng() % candidates.size();
            const MovePoint p = candidates[i];
            candidates[i] = candidates.back();
            candidates.pop_back();
            const int own = (game.moveCount() + 1) % 2 == 1 ? kBlack : kWhite;
            if (isOwnOnePointEye([&](int dc, int dr) { return game.baseBoard().at(p.column + dc, p.row + dr); }, own))
                continue;
            placed = playHumanMove(game, false, p.column, p.row).outcome == ClickOutcome::Accepted;
        }
        if (placed) {
            passes = 0;
        } else {
            game.onPass();
            ++passes;
        }
        ++moves;
    }
    return moves;
}

void positionPlayouts(benchmark::State& state, int size) {
    std::mt19937 rng(20261217);
    const SearchPosition start{GameModel(size)};
    int64_t playouts = 0, moves = 0;
    for (auto _ : state) {
        SearchPosition position = start;
        moves += playLightPlayout(position, rng, moveCap(size));
        benchmark::DoNotOptimize(position.score());
        ++playouts;
    }
    state.counters["playouts_per_second"] = benchmark::Counter(static_cast<double>(playouts), benchmark::Counter::kIsRate);
    state.counters["moves_per_playout"] = static_cast<double>(moves) / static_cast<double>(std::max<int64_t>(playouts, 1));
}

// From the empty board, as the search plays them: a copy of its root, the policy's moves to two
// passes or the search's cap, the count.
void searchPlayouts(benchmark::State& state, int size) {
    mcts::Rng rng(20261217);
    const SearchPosition start{GameModel(size)};
    std::vector<mcts::PlayedPoint> played;
    int64_t playouts = 0, moves = 0;
    for (auto _ : state) {
        SearchPosition position = start;
        played.clear();
        mcts::playOut(position, std::nullopt, 3 * size * size, rng, played, nullptr);
        benchmark::DoNotOptimize(position.score());
        moves += position.moveCount();
        ++playouts;
    }
    state.counters["playouts_per_second"] = benchmark::Counter(static_cast<double>(playouts), benchmark::Counter::kIsRate);
    state.counters["moves_per_playout"] = static_cast<double>(moves) / static_cast<double>(std::max<int64_t>(playouts, 1));
}

void modelPlayouts(benchmark::State& state, int size) {
    std::mt19937 rng(20261217);
    int64_t playouts = 0, moves = 0;
    for (auto _ : state) {
        GameModel game(size);
        moves += modelPlayout(game, rng, moveCap(size));
        benchmark::DoNotOptimize(game.moveCount());
        ++playouts;
    }
    state.counters["playouts_per_second"] = benchmark::Counter(static_cast<double>(playouts), benchmark::Counter::kIsRate);
    state.counters["moves_per_playout"] = static_cast<double>(moves) / static_cast<double>(std::max<int64_t>(playouts, 1));
}

void BM_Search9(benchmark::State& state) { searchPlayouts(state, 9); }
void BM_Light9(benchmark::State& state) { positionPlayouts(state, 9); }
void BM_Model9(benchmark::State& state) { modelPlayouts(state, 9); }
void BM_Search19(benchmark::State& state) { searchPlayouts(state, 19); }
void BM_Light19(benchmark::State& state) { positionPlayouts(state, 19); }
void BM_Model19(benchmark::State& state) { modelPlayouts(state, 19); }
BENCHMARK(BM_Search9)->Name("playouts/9x9/position")->MinTime(2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Light9)->Name("playouts/9x9/light")->MinTime(2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Model9)->Name("playouts/9x9/model")->MinTime(2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Search19)->Name("playouts/19x19/position")->MinTime(2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Light19)->Name("playouts/19x19/light")->MinTime(2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Model19)->Name("playouts/19x19/model")->MinTime(2.0)->Unit(benchmark::kMicrosecond);

// A 19 x 19 position in the middle of a playout: 150 moves on, mystic stones among the stones.
const SearchPosition& middleGame19() {
    static const SearchPosition position = [] {
        SearchPosition p{GameModel(19)};
        std::mt19937 rng(7);
        playLightPlayout(p, rng, 150);
        return p;
    }();
    return position;
}

void BM_Copy19(benchmark::State& state) {
    for (auto _ : state) {
        SearchPosition copy = middleGame19();
        benchmark::DoNotOptimize(&copy);
    }
}
void BM_LegalMoves19(benchmark::State& state) {
    std::vector<SearchMove> moves;
    for (auto _ : state) {
        middleGame19().legalMoves(moves);
        benchmark::DoNotOptimize(moves.data());
    }
    state.counters["legal_points"] = static_cast<double>(moves.size());
}
void BM_Score19(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(middleGame19().score());
}
BENCHMARK(BM_Copy19)->Name("position/19x19/copy")->Unit(benchmark::kNanosecond);
BENCHMARK(BM_LegalMoves19)->Name("position/19x19/legal_points")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Score19)->Name("position/19x19/score")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quelda::bench
