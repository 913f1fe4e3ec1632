// Record navigation at the end of the fixed games: one step back or forward, ten steps back,
// and going to the end from the empty board.

#include <benchmark/benchmark.h>

#include "bench/timing.h"
#include "bench/workloads.h"
#include "reference/literal_navigation.h"
#include "tests/support/reference_comparison.h"
#include "tests/support/ten_moves.h"

namespace quelda::bench {
namespace {

// Back one move from the end; the step forward that restores the end is not timed.
void stepBackFromEnd(benchmark::State& state, const Workload& w) {
    CClientDoc doc(w.boardSize);
    loadAtEnd(doc, w);
    doc.stepBack();   // the first step builds the memoised positions; it is timed on its own below
    doc.stepForward();
    for (auto _ : state) {
        state.SetIterationTime(timed([&] { doc.stepBack(); }));
        doc.stepForward();
    }
}
void BM_StepBack19(benchmark::State& state) { stepBackFromEnd(state, game19()); }
void BM_StepBack9(benchmark::State& state) { stepBackFromEnd(state, game9()); }

// The same step on a document that has just replayed the record, before any step was taken.
void BM_StepBackFirst19(benchmark::State& state) {
    for (auto _ : state) {
        CClientDoc doc(19);
        loadAtEnd(doc, game19());
        state.SetIterationTime(timed([&] { doc.stepBack(); }));
    }
}
// The first step after the game was played by clicks (no replay has run yet).
void BM_StepBackAfterPlay19(benchmark::State& state) {
    for (auto _ : state) {
        CClientDoc doc(19);
        static_cast<GameModel&>(doc) = game19().game.game;
        state.SetIterationTime(timed([&] { doc.stepBack(); }));
    }
}

void BM_StepBackLiteral19(benchmark::State& state) {
    CClientDoc doc(19);
    loadAtEnd(doc, game19());
    for (auto _ : state) {
        reference::LiteralGameModel game = support::literalCopyOf(doc);
        state.SetIterationTime(timed([&] { reference::stepBack(game); }));
    }
}
BENCHMARK(BM_StepBack19)->Name("19x19/stepBack_at_300/fast")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepBackLiteral19)->Name("19x19/stepBack_at_300/literal")->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
// The literal step has no memo: the first step costs what every step costs.
BENCHMARK(BM_StepBackLiteral19)->Name("19x19/stepBack_at_300_first_after_play/literal")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepBackFirst19)->Name("19x19/stepBack_at_300_first_after_goToEnd/fast")->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepBackAfterPlay19)->Name("19x19/stepBack_at_300_first_after_play/fast")->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepBack9)->Name("9x9/stepBack_at_80/fast")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StepForward19(benchmark::State& state) {
    CClientDoc doc(19);
    loadAtEnd(doc, game19());
    doc.stepBack();
    for (auto _ : state) {
        state.SetIterationTime(timed([&] { doc.stepForward(); }));
        doc.stepBack();
    }
}
BENCHMARK(BM_StepForward19)->Name("19x19/stepForward_299_to_300/fast")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BackTen19(benchmark::State& state) {
    CClientDoc doc(19);
    loadAtEnd(doc, game19());
    doc.stepBack();
    doc.goToEnd();
    for (auto _ : state) {
        state.SetIterationTime(timed([&] { test::stepBackTen(doc); }));
        test::stepForwardTen(doc);
    }
}
BENCHMARK(BM_BackTen19)->Name("19x19/back10_from_300_no_repaint/fast")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GoToEnd19(benchmark::State& state) {
    CClientDoc doc(19);
    loadAtEnd(doc, game19());
    for (auto _ : state) {
        doc.goToStart();
        state.SetIterationTime(timed([&] { doc.goToEnd(); }));
    }
}
// From the empty board of a record just opened: nothing memoised yet.
void BM_GoToEndFresh19(benchmark::State& state) {
    for (auto _ : state) {
        CClientDoc doc(19);
        doc.replaceRecord(game19().game.game.moveList());
        state.SetIterationTime(timed([&] { doc.goToEnd(); }));
    }
}
void BM_GoToEndLiteral19(benchmark::State& state) {
    for (auto _ : state) {
        reference::LiteralGameModel game(19);
        game.moveList = game19().game.game.moveList();
        state.SetIterationTime(timed([&] { reference::goToEnd(game); }));
    }
}
BENCHMARK(BM_GoToEnd19)->Name("19x19/goToEnd_0_to_300_after_goToStart/fast")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GoToEndFresh19)->Name("19x19/goToEnd_0_to_300_just_opened/fast")->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GoToEndLiteral19)->Name("19x19/goToEnd_0_to_300_just_opened/literal")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// What the memoised positions cost: a 19 x 19 record of 361 moves gone through to its end, the
// navigation memo of the document and the ko test's memo of the game.
void BM_MemoryFor361Moves(benchmark::State& state) {
    static const workload::RandomGame full = workload::playRandomGame(19, 361, 361u);
    size_t navigation = 0, ko = 0;
    for (auto _ : state) {
        CClientDoc doc(19);
        doc.replaceRecord(full.game.moveList());
        doc.goToEnd();
        doc.stepBack();
        doc.stepForward();
        doc.isKo(1, 1);
        navigation = doc.replayMemoryBytes();
        ko = doc.koMemoryBytes();
    }
    state.counters["navigation_KB"] = static_cast<double>(navigation) / 1024;
    state.counters["ko_test_KB"] = static_cast<double>(ko) / 1024;
}
BENCHMARK(BM_MemoryFor361Moves)->Name("19x19/memoised_positions_361_moves/fast")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quelda::bench
