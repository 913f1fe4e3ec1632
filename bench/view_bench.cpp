// The board view: one full repaint of the 19 x 19 board with every move numbered, and the ten
// steps back of the toolbar command, each followed by its repaint. Offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWindow>

#include "bench/timing.h"
#include "bench/workloads.h"
#include "view/client_view.h"

namespace quelda::bench {
namespace {

// A shown view over a document at the end of the 19 x 19 game, every move numbered.
struct ShownView {
    GameInPlay game{19};
    CClientView view{game};
    ShownView() {
        CClientDoc loaded(19);
        loadAtEnd(loaded, game19());
        game.setUpPosition(loaded);
        view.messagePresenter = [](const QString&, const QString&) {};
        view.onNumberAll();
        view.resize(view.sizeHint());
        view.show();
        for (int round = 0; round < 200 && !(view.windowHandle() && view.windowHandle()->isExposed()); ++round)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        view.repaint();
    }
};

void BM_Repaint19(benchmark::State& state) {
    ShownView shown;
    for (auto _ : state) {
        shown.view.repaint();
        benchmark::DoNotOptimize(shown.view.lastFrame().constBits());
    }
}
BENCHMARK(BM_Repaint19)->Name("19x19/repaint_all_numbers/fast")->Unit(benchmark::kMicrosecond);

// The same without move numbers: what the numbers' text costs.
void BM_RepaintNoNumbers19(benchmark::State& state) {
    ShownView shown;
    shown.view.onNumbersOff();
    for (auto _ : state) {
        shown.view.repaint();
        benchmark::DoNotOptimize(shown.view.lastFrame().constBits());
    }
}
BENCHMARK(BM_RepaintNoNumbers19)->Name("19x19/repaint_no_numbers/fast")->Unit(benchmark::kMicrosecond);

void BM_BackTenWithRepaints19(benchmark::State& state) {
    ShownView shown;
    for (auto _ : state) {
        state.SetIterationTime(timed([&] { shown.view.onBackTen(); }));
        shown.game.navigate(Navigation::ToEnd);
    }
}
BENCHMARK(BM_BackTenWithRepaints19)->Name("19x19/back10_from_300_with_repaints/fast")->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quelda::bench
