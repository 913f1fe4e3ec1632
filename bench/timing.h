#pragma once
// Small helpers for benchmarks that time only part of each iteration.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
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

// Runs `op` and returns the processor time this thread spent on it, in seconds: the figure that
// holds on a machine busy with other work.
template <class Op>
double cpuTimed(Op&& op) {
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    op();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return static_cast<double>(end.tv_sec - start.tv_sec) + static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9;
}

inline double median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace quelda::bench
