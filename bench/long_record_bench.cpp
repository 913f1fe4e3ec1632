// A record of a million random entries on 19 x 19: the time to reach its end from a record just
// opened, the first move played there, and the memory the replay keeps per entry. Processor
// time of the thread, so that the figures hold on a busy machine.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <random>

#include "bench/timing.h"
#include "record/client_doc.h"
#include "rules/move_flow.h"

namespace quelda::bench {
namespace {

constexpr int kLongRecord = 1'000'000;

// Uniform points of the board: most land on a stone already there, so the replay mostly takes
// strings off before it places.
const MoveList& longRecord() {
    static const MoveList moves = [] {
        std::mt19937 draw(20261216u);
        std::uniform_int_distribution<int> point(1, 19);
        MoveList m;
        m.reserve(kLongRecord);
        for (int i = 0; i < kLongRecord; ++i) m.push_back({point(draw), point(draw)});
        return m;
    }();
    return moves;
}

size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Heap taken by the document after reaching the end, over the record's own 8 bytes per entry.
void BM_LongRecordToEnd(benchmark::State& state) {
    double bytesPerEntry = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        CClientDoc doc(19);
        doc.replaceRecord(longRecord());
        const size_t opened = heapInUse();
        state.SetIterationTime(cpuTimed([&] { doc.goToEnd(); }));
        bytesPerEntry = static_cast<double>(heapInUse() - opened) / kLongRecord;
        benchmark::DoNotOptimize(before);
    }
    state.counters["replay_bytes_per_entry"] = bytesPerEntry;
}
BENCHMARK(BM_LongRecordToEnd)->Name("19x19/goToEnd_1000000_random_entries/fast")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The first move played at the end of that record: its ko test and placement.
void BM_LongRecordFirstMove(benchmark::State& state) {
    for (auto _ : state) {
        CClientDoc doc(19);
        doc.replaceRecord(longRecord());
        doc.goToEnd();
        int column = 1, row = 1;
        for (int c = 1; c <= 19 && doc.displayBoard().at(column, row) != kEmpty; ++c)
            for (int r = 1; r <= 19; ++r)
                if (doc.displayBoard().at(c, r) == kEmpty) {
                    column = c;
                    row = r;
                    break;
                }
        state.SetIterationTime(cpuTimed([&] { playHumanMove(doc, false, column, row); }));
    }
}
BENCHMARK(BM_LongRecordFirstMove)->Name("19x19/first_move_at_end_of_1000000_entries/fast")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quelda::bench
