/*
 * Measures passes as differences between successive clock and fault readings: start() takes the
 * first, each tick() closes one pass and opens the next, and stop() closes the last before handing
 * over the figures.
 */
#include "tools/frameprobe/frame_meter.h"

#include <algorithm>
#include <ctime>

#include <sys/resource.h>

namespace quelda::probe {

namespace {

int64_t nowNs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Minor page faults of the calling thread: pages it touched first.
int64_t threadPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

} // namespace

FrameMeter::FrameMeter() {
    timer_.setInterval(0);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &FrameMeter::tick);
}

void FrameMeter::start() {
    figures_ = {};
    if (TracingApplication* tracing = tracingApplication()) {
        tracing->passEnded(false);
        // The result is dropped so that stop() doesn't report a pass from before this start.
        tracing->takeLongest();
    }
    lastWallNs_ = nowNs(CLOCK_MONOTONIC);
    lastCpuNs_ = nowNs(CLOCK_THREAD_CPUTIME_ID);
    lastFaults_ = threadPageFaults();
    timer_.start();
}

void FrameMeter::tick() {
    const int64_t wall = nowNs(CLOCK_MONOTONIC);
    const int64_t cpu = nowNs(CLOCK_THREAD_CPUTIME_ID);
    // Wall and processor maxima may come from different passes: 40 ms wall with 5 ms cpu, then 20
    // with 18, give 40 and 18.
    figures_.longestMs = std::max(figures_.longestMs, double(wall - lastWallNs_) / 1e6);
    const int64_t faults = threadPageFaults();
    const double cpuMs = double(cpu - lastCpuNs_) / 1e6;
    // A tie keeps the earlier pass; the tracer gets the same verdict, so pageFaults and
    // busiestPass describe one pass.
    const bool longest = cpuMs > figures_.longestCpuMs;
    if (TracingApplication* tracing = tracingApplication()) tracing->passEnded(longest);
    if (longest) {
        figures_.longestCpuMs = cpuMs;
        figures_.pageFaults = faults - lastFaults_;
    }
    lastFaults_ = faults;
    ++figures_.passes;
    // Reusing the readings from the top charges tick()'s own work to the next pass.
    lastWallNs_ = wall;
    lastCpuNs_ = cpu;
}

FrameFigures FrameMeter::stop() {
    tick();
    timer_.stop();
    if (TracingApplication* tracing = tracingApplication()) figures_.busiestPass = tracing->takeLongest();
    return figures_;
}

} // namespace quelda::probe
