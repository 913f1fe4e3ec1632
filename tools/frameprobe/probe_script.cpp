/*
 * Runs the steps as a chain of timer callbacks: beginStep() starts the meter and the pause, act()
 * performs the action and starts the poller, poll() decides when the step is over, and endStep()
 * stores its figures and queues the next beginStep(). They all work on the step at current_, which
 * moves on only after the poller has stopped.
 */
#include "tools/frameprobe/probe_script.h"

#include <QElapsedTimer>

namespace quelda::probe {

namespace {

constexpr int kPollMs = 5;
// Repaints and posted work that follow the condition still belong to the step.
constexpr qint64 kTailNs = 150'000'000;

qint64 nowNs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.nsecsElapsed();
}

} // namespace

ProbeScript::ProbeScript(std::vector<Step> steps, int stepTimeoutMs)
    : steps_(std::move(steps)), stepTimeoutMs_(stepTimeoutMs) {
    poller_.setInterval(kPollMs);
    connect(&poller_, &QTimer::timeout, this, &ProbeScript::poll);
}

void ProbeScript::run(std::function<void(const std::vector<StepFigures>&)> finished) {
    finished_ = std::move(finished);
    current_ = 0;
    QTimer::singleShot(0, this, &ProbeScript::beginStep);
}

void ProbeScript::beginStep() {
    if (current_ >= steps_.size()) {
        finished_(figures_);
        return;
    }
    meter_.start();
    startedNs_ = nowNs();
    doneAtNs_ = -1;
    QTimer::singleShot(steps_[current_].pauseMs, this, &ProbeScript::act);
}

void ProbeScript::act() {
    if (steps_[current_].act) steps_[current_].act();
    poller_.start();
}

void ProbeScript::poll() {
    const Step& step = steps_[current_];
    const qint64 now = nowNs();
    // The first success is latched, so done() is not asked again and the tail counts from there:
    // seen at 1000 ms, the step ends at the first poll from 1150 ms on.
    if (doneAtNs_ < 0 && (!step.done || step.done())) doneAtNs_ = now;
    // The time limit runs from the start of the step, pause and tail included.
    if (doneAtNs_ >= 0 && now - doneAtNs_ >= kTailNs) endStep(true);
    else if (now - startedNs_ > qint64(stepTimeoutMs_) * 1'000'000) endStep(false);
}

void ProbeScript::endStep(bool finished) {
    poller_.stop();
    StepFigures figures{steps_[current_].name, meter_.stop(), 0, finished};
    // The duration includes the pause but leaves out the tail.
    figures.durationMs = double((doneAtNs_ >= 0 ? doneAtNs_ : nowNs()) - startedNs_) / 1e6;
    figures_.push_back(figures);
    ++current_;
    QTimer::singleShot(0, this, &ProbeScript::beginStep);
}

} // namespace quelda::probe
