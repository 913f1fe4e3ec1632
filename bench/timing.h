#pragma once
// Small helpers for benchmarks that time only part of each iteration.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace quelda::bench {

using Clock = std::chrono::steady_clock;

// Runs `op` and returns its duration in seconds.
template <class Op>
double timed(Op&& op) {
    const auto start = Clock::now();
    op();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Median and maximum of the samples, in microseconds, as counters of the benchmark.
inline void reportSpread(benchmark::State& state, std::vector<double> samples) {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    state.counters["median_us"] = samples[samples.size() / 2] * 1e6;
    state.counters["max_us"] = samples.back() * 1e6;
}

} // namespace quelda::bench
