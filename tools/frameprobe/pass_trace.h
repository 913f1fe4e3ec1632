#pragma once
// What a long pass of the event loop did: every event the application delivers from the loop is
// timed (processor and wall time of the window's thread), and the events of the pass that took
// the most processor time in a step are kept, so that the probe can say whether it was a slice of
// work, a paint, a resize or a picture filed from the worker.

#include <QApplication>

#include <cstdint>
#include <string>
#include <vector>

namespace quelda::probe {

struct TracedEvent {
    std::string what;   // the receiver's class (and name) and the event's type
    int depth = 0;      // 0 for an event the loop delivered, 1 for one sent while it ran
    double cpuMs = 0;
    double wallMs = 0;
};

// The events of one pass, in the order they ended.
using PassEvents = std::vector<TracedEvent>;

class TracingApplication : public QApplication {
public:
    TracingApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // A pass of the loop ended (the frame meter saw it): its events are kept when `longest`,
    // and a new pass begins.
    void passEnded(bool longest);
    // The events of the longest pass since the last call, which starts over.
    PassEvents takeLongest();

private:
    int depth_ = 0;
    PassEvents current_;
    PassEvents longest_;
};

// The application when the probe traces; nullptr otherwise.
TracingApplication* tracingApplication();

} // namespace quelda::probe
