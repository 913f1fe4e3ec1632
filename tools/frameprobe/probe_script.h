#pragma once
// The probe's steps, run one after the other from the event loop itself: a step waits its pause
// (a user's reaction, in which idle-time work may run), acts, and is over once its condition
// holds and a short tail has passed. The frame meter runs through the pause, the act and the
// tail, so work done ahead in idle time counts as much as the act's own.

#include <QObject>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "tools/frameprobe/frame_meter.h"

namespace quelda::probe {

struct Step {
    std::string name;
    int pauseMs = 0;
    std::function<void()> act;
    std::function<bool()> done;   // polled; empty for a step over at once
};

struct StepFigures {
    std::string name;
    FrameFigures frames;
    double durationMs = 0;
    bool finished = true;   // false when the step ran out of time
};

class ProbeScript : public QObject {
public:
    explicit ProbeScript(std::vector<Step> steps, int stepTimeoutMs);
    // Starts the first step; `finished` is called from the loop once the last one is over.
    void run(std::function<void(const std::vector<StepFigures>&)> finished);

private:
    void beginStep();
    void act();
    void poll();
    void endStep(bool finished);

    std::vector<Step> steps_;
    int stepTimeoutMs_;
    size_t current_ = 0;
    FrameMeter meter_;
    QTimer poller_;
    qint64 startedNs_ = 0;
    qint64 doneAtNs_ = -1;
    std::vector<StepFigures> figures_;
    std::function<void(const std::vector<StepFigures>&)> finished_;
};

} // namespace quelda::probe
