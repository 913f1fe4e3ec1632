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

inline double median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace quelda::bench
