/*
 * Times the events that go through notify() and collects the costly ones in current_. When a loop
 * pass ends, the caller tells passEnded() whether it was the longest so far; if so, its list moves
 * to longest_, where takeLongest() picks it up. Both lists live in the application object, which
 * other code reaches through tracingApplication().
 */
#include "tools/frameprobe/pass_trace.h"

#include <QEvent>
#include <QMetaEnum>

#include <ctime>

namespace quelda::probe {

namespace {

// Events nested deeper than this are part of their parent's time.
constexpr int kDeepestTraced = 1;
// A pass of thousands of cheap events keeps only those that could matter.
constexpr double kSmallestKeptMs = 0.2;

TracingApplication* theTracingApplication = nullptr;

int64_t nowNs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Taken before the event is delivered: the receiver may be gone after it.
struct Receiver {
    const char* className;
    QString name;
};

std::string describe(const Receiver& receiver, QEvent::Type type) {
    std::string what = receiver.className;
    if (!receiver.name.isEmpty()) what += " '" + receiver.name.toStdString() + "'";
    // valueToKey() gives null for a type without an enum key, such as one from
    // QEvent::registerEventType(); its number is used then.
    const char* typeName = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
    what += ' ';
    what += typeName ? typeName : std::to_string(int(type));
    return what;
}

} // namespace

TracingApplication::TracingApplication(int& argc, char** argv) : QApplication(argc, argv) { theTracingApplication = this; }

TracingApplication* tracingApplication() { return theTracingApplication; }

bool TracingApplication::notify(QObject* receiver, QEvent* event) {
    // depth_ counts the timed calls already open: at 0 and 1 an event is timed, at 2 it passes
    // straight through.
    if (depth_ > kDeepestTraced) return QApplication::notify(receiver, event);
    const Receiver named{receiver ? receiver->metaObject()->className() : "?",
                         receiver ? receiver->objectName() : QString()};
    const QEvent::Type type = event->type();
    const int64_t cpu = nowNs(CLOCK_THREAD_CPUTIME_ID);
    const int64_t wall = nowNs(CLOCK_MONOTONIC);
    ++depth_;
    const bool result = QApplication::notify(receiver, event);
    --depth_;
    const double cpuMs = double(nowNs(CLOCK_THREAD_CPUTIME_ID) - cpu) / 1e6;
    const double wallMs = double(nowNs(CLOCK_MONOTONIC) - wall) / 1e6;
    // Either clock is enough: an event that blocks for 5 ms on 0.01 ms of processor time is kept.
    // depth_ is back at its value on entry here.
    if (cpuMs >= kSmallestKeptMs || wallMs >= kSmallestKeptMs)
        current_.push_back({describe(named, type), depth_, cpuMs, wallMs});
    return result;
}

void TracingApplication::passEnded(bool longest) {
    if (longest) longest_.swap(current_);
    current_.clear();
}

PassEvents TracingApplication::takeLongest() {
    PassEvents events;
    events.swap(longest_);
    return events;
}

} // namespace quelda::probe
