#pragma once
// Processor time of a process's threads other than its main one: the searches' threads, not the
// main thread's waiting, refereeing and event loop, nor another process's. Threads that have
// ended still count (the process's total keeps them).

#include <sys/types.h>

#include <optional>

namespace quelda::match {

// Of this process; call it from the main thread.
double workerThreadsCpuSeconds();

// Of another process that runs now (a player's quelda-cli), read from /proc.
std::optional<double> workerThreadsCpuSeconds(pid_t pid);

} // namespace quelda::match
