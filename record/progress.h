#pragma once
// Progress of long work (reading a large file, replaying a long record), for a busy indicator.

#include <cstdint>
#include <functional>

namespace quelda {

// Told that `done` of `total` steps are behind; only the fraction matters to the one shown it.
// Called now and then, never once per move: it must stay cheap next to thousands of moves.
using ProgressObserver = std::function<void(int64_t done, int64_t total)>;

// Replayed entries between two reports: a second's work is some 30 000 entries on 19 x 19.
inline constexpr int kReplayProgressInterval = 4096;

// Counts the steps of a long loop and tells the observer every kReplayProgressInterval of them
// and at the end; a loop shorter than that, or one without an observer, is not reported.
class ProgressTicker {
public:
    ProgressTicker(const ProgressObserver& observer, int64_t total)
        : observer_(observer && total >= kReplayProgressInterval ? &observer : nullptr), total_(total) {}
    void step() {
        if (observer_ && ++done_ % kReplayProgressInterval == 0) (*observer_)(done_, total_);
    }
    void finish() {
        if (observer_ && done_ % kReplayProgressInterval != 0) (*observer_)(done_, total_);
    }

private:
    const ProgressObserver* observer_;
    int64_t total_;
    int64_t done_ = 0;
};

} // namespace quelda
