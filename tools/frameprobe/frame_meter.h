#pragma once
// How long the thread stays away from its event loop: a zero-interval timer runs once every pass
// of the loop, so the gap between two of its runs is the longest that anything else in that pass
// held the thread (a slice of work, a paint, a resize). Measured both as wall time and as the
// thread's processor time, which holds on a machine busy with other work.

#include <QObject>
#include <QTimer>

#include <cstdint>

#include "tools/frameprobe/pass_trace.h"

namespace quelda::probe {

struct FrameFigures {
    double longestMs = 0;      // wall time of the longest pass
    double longestCpuMs = 0;   // the thread's processor time in its longest pass (by processor time)
    int64_t pageFaults = 0;    // pages new to the process that pass touched (minor faults)
    int64_t passes = 0;
    // What the pass of the most processor time did, when the application traces its events.
    PassEvents busiestPass;
};

class FrameMeter : public QObject {
public:
    FrameMeter();
    // Starts a new measurement; the figures so far are dropped.
    void start();
    FrameFigures stop();

private:
    void tick();

    QTimer timer_;
    int64_t lastWallNs_ = 0;
    int64_t lastCpuNs_ = 0;
    int64_t lastFaults_ = 0;
    FrameFigures figures_;
};

} // namespace quelda::probe
