#pragma once
// Work in slices bounded by time: the window's thread comes back to its event loop well within
// one 16 ms frame however long each piece of the work turns out to be on this board and machine.

#include <chrono>
#include <functional>

namespace quelda {

// A monotonic clock; tests put in one of their own.
using SliceClock = std::function<std::chrono::steady_clock::time_point()>;

inline SliceClock steadySliceClock() { return [] { return std::chrono::steady_clock::now(); }; }

// Half a frame: the other half is left for the paint and the input that follow.
inline constexpr std::chrono::milliseconds kSliceBudget{8};

// Runs `part` until it reports the work whole or `budget` has passed on `clock`; at least once,
// so that every slice gets on. Returns whether the work is whole.
template <class Part>
bool runTimeSlice(const SliceClock& clock, std::chrono::nanoseconds budget, Part&& part) {
    const auto start = clock();
    do {
        if (part()) return true;
    } while (clock() - start < budget);
    return false;
}

} // namespace quelda
