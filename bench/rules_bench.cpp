// Play: clicks through the whole flow, the legality tests of a mystic-stone turn, the ko test and
// the engine's search for a substitute point, on the fixed games.

#include <benchmark/benchmark.h>

#include "rules/consistency.h"
#include "rules/move_flow.h"

#include "bench/timing.h"
#include "bench/workloads.h"
#include "reference/literal_click.h"
#include "tests/support/reference_comparison.h"

namespace quelda::bench {
namespace {

// Replays the game's commands on a new game and times every accepted click of a move numbered
// `from` or later: tests, placement and the post-move step together, with the state that play
// builds up (nothing is reset between the clicks). The counters give the median over all those
// clicks and the worst turn (the largest of the turns' own medians over the iterations).
void clicksFrom(benchmark::State& state, const Workload& w, int from) {
    std::vector<std::vector<double>> perTurn(static_cast<size_t>(w.moves) + 2);
    std::vector<double> all;
    for (auto _ : state) {
        GameModel game(w.boardSize);
        support::PlayFlags flags;
        double total = 0;
        int count = 0;
        for (const workload::PlayCommand& c : w.game.log) {
            if (c.kind != workload::PlayCommand::Click || game.moveCount() + 1 < from) {
                workload::runCommand(game, flags, c);
                continue;
            }
            support::ClickReply reply;
            const double t = timed([&] { reply = workload::runCommand(game, flags, c); });
            if (reply.outcome != support::ClickOutcomeKind::Placed) continue;
            perTurn[static_cast<size_t>(game.moveCount())].push_back(t);
            all.push_back(t);
            total += t;
            ++count;
        }
        state.SetIterationTime(total / std::max(count, 1));
    }
    double worst = 0;
    for (const auto& samples : perTurn) worst = std::max(worst, median(samples));
    state.counters["median_us"] = median(all) * 1e6;
    state.counters["worst_turn_us"] = worst * 1e6;
}

void BM_ClickLate19(benchmark::State& state) { clicksFrom(state, game19(), 251); }
void BM_ClickAnyTurn19(benchmark::State& state) { clicksFrom(state, game19(), 1); }
void BM_ClickLate9(benchmark::State& state) { clicksFrom(state, game9(), 61); }
BENCHMARK(BM_ClickLate19)->Name("19x19/click_moves_251_300/fast")->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickAnyTurn19)->Name("19x19/click_any_turn/fast")->UseManualTime()->Iterations(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickLate9)->Name("9x9/click_moves_61_80/fast")->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

// The last mystic-stone turn of the game that play filled with a click.
const PositionBefore& mysticTurn19() {
    static const PositionBefore at = [] {
        for (int n = game19().moves; n > 0; --n) {
            if (!isMysticTurn(n)) continue;
            PositionBefore p = positionBefore(game19(), n);
            if (p.game.moveCount() == n - 1 && p.point.column != 0) return p;
        }
        return positionBefore(game19(), game19().moves);
    }();
    return at;
}

// The legality tests of the click flow at that turn on the point play chose: all four
// prohibitions run (none refuses it).
void BM_MysticTestsFast(benchmark::State& state) {
    PositionBefore at = mysticTurn19();
    for (auto _ : state) benchmark::DoNotOptimize(support::refusalOf(at.game, at.flags, at.point));
}
void BM_MysticTestsLiteral(benchmark::State& state) {
    reference::LiteralGameModel game = support::literalCopyOf(mysticTurn19().game);
    const reference::ClickState clickState = literalClickState(mysticTurn19().flags);
    const MovePoint p = mysticTurn19().point;
    for (auto _ : state) benchmark::DoNotOptimize(reference::refusalOf(game, clickState, p));
}
BENCHMARK(BM_MysticTestsFast)->Name("19x19/mystic_turn_tests/fast")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MysticTestsLiteral)->Name("19x19/mystic_turn_tests/literal")->Iterations(3)->Unit(benchmark::kMillisecond);

// The whole click at that turn: tests, placement, post-move step.
void BM_MysticClickFast(benchmark::State& state) {
    const PositionBefore& at = mysticTurn19();
    for (auto _ : state) {
        GameModel game = at.game;
        support::PlayFlags flags = at.flags;
        state.SetIterationTime(timed([&] { support::click(game, flags, at.point); }));
    }
}
void BM_MysticClickLiteral(benchmark::State& state) {
    const PositionBefore& at = mysticTurn19();
    for (auto _ : state) {
        reference::LiteralGameModel game = support::literalCopyOf(at.game);
        reference::ClickState clickState = literalClickState(at.flags);
        state.SetIterationTime(timed([&] { reference::leftClick(game, clickState, at.point); }));
    }
}
BENCHMARK(BM_MysticClickFast)->Name("19x19/mystic_click/fast")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MysticClickLiteral)->Name("19x19/mystic_click/literal")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A point where the next (black) move of the finished game may go.
MovePoint openPointAtEnd(const GameModel& g) {
    for (int c = g.boardSize() / 2; c <= g.boardSize(); ++c)
        for (int r = 1; r <= g.boardSize(); ++r)
            if (g.displayBoard().at(c, r) == kEmpty) return {c, r};
    return {1, 1};
}

void BM_IsKoFast(benchmark::State& state) {
    GameModel game = game19().game.game;
    const MovePoint p = openPointAtEnd(game);
    for (auto _ : state) benchmark::DoNotOptimize(game.isKo(p.column, p.row));
}
void BM_IsKoLiteral(benchmark::State& state) {
    reference::LiteralGameModel game = support::literalCopyOf(game19().game.game);
    const MovePoint p = openPointAtEnd(game19().game.game);
    for (auto _ : state) benchmark::DoNotOptimize(game.isKo(p.column, p.row));
}
BENCHMARK(BM_IsKoFast)->Name("19x19/isKo_at_300/fast")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IsKoLiteral)->Name("19x19/isKo_at_300/literal")->Iterations(5)->Unit(benchmark::kMicrosecond);

// The literal model's test of one candidate substitute point, in the search's order: occupied,
// suicide and ko for black and white, tightening capture, eye and tiger's mouth, attribute change
// last. The production side runs refusesSubstitutePoint itself.
template <class Suicide>
bool acceptsSubstitute(reference::LiteralGameModel& game, MovePoint p, Suicide allNeighboursOccupied) {
    if (game.displayBoard.at(p) != kEmpty) return false;
    const int n = game.moveCount + 1;
    if (!isMysticTurn(n)) {
        if (allNeighboursOccupied(game.baseBoard, p) && game.isSuicide(sideCode(n), p.column, p.row)) return false;
        return !game.isKo(p.column, p.row);
    }
    if (game.isTighteningCapture(p.column, p.row)) return false;
    const int ending = moveEnding(n);
    if (game.isOpponentEye(ending, p.column, p.row) || game.isOpponentTigerMouth(ending, p.column, p.row))
        return false;
    return !game.isAttributeChangeCapture(p.column, p.row);
}

bool occupiedAround(const BoardPlane& base, MovePoint p) {
    for (const MovePoint q : neighboursOf(p))
        if (base.at(q) == kEmpty) return false;
    return true;
}

// Every point of the board tried, as the search does when few points are legal.
int searchAllPoints(GameModel& game) {
    int legal = 0;
    for (int c = 1; c <= game.boardSize(); ++c)
        for (int r = 1; r <= game.boardSize(); ++r) legal += !refusesSubstitutePoint(game, {c, r});
    return legal;
}
int searchAllPoints(reference::LiteralGameModel& game) {
    int legal = 0;
    for (int c = 1; c <= game.boardSize; ++c)
        for (int r = 1; r <= game.boardSize; ++r) legal += acceptsSubstitute(game, {c, r}, occupiedAround);
    return legal;
}

void BM_SubstituteBlackFast(benchmark::State& state) {
    GameModel game = game19().game.game;   // move 301 is black's
    for (auto _ : state) benchmark::DoNotOptimize(searchAllPoints(game));
}
void BM_SubstituteMysticFast(benchmark::State& state) {
    GameModel game = mysticTurn19().game;
    for (auto _ : state) benchmark::DoNotOptimize(searchAllPoints(game));
}
void BM_SubstituteMysticLiteral(benchmark::State& state) {
    reference::LiteralGameModel game = support::literalCopyOf(mysticTurn19().game);
    for (auto _ : state) benchmark::DoNotOptimize(searchAllPoints(game));
}
BENCHMARK(BM_SubstituteBlackFast)->Name("19x19/substitute_search_361_black_turn/fast")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubstituteMysticFast)->Name("19x19/substitute_search_361_mystic_turn/fast")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubstituteMysticLiteral)->Name("19x19/substitute_search_361_mystic_turn/literal")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quelda::bench

namespace quelda::bench {
namespace {

// The invariant checker, which the fuzzers, the soak and the differential test run after every
// command, on the finished 19 x 19 game (its mystic stones' colours compared too).
void BM_CheckConsistency(benchmark::State& state) {
    const GameModel& game = game19().game.game;
    if (!game.attributionCurrent() || !checkConsistency(game).empty()) state.SkipWithError("not a settled, sound game");
    for (auto _ : state) benchmark::DoNotOptimize(checkConsistency(game));
}
BENCHMARK(BM_CheckConsistency)->Name("19x19/check_consistency_at_300")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quelda::bench
