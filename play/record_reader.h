#pragma once
// Reads and decodes a file (a record, an SGF file) on a worker thread: reading and decoding
// millions of entries takes the window's thread away from its event loop for longer than a
// frame. What was read and how far the read has come arrive as queued calls on the thread that
// asked.

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "record/progress.h"

class QThread;

namespace quelda {

class RecordReader : public QObject {
public:
    using Progress = std::function<void(int64_t done, int64_t total)>;

    RecordReader();
    // Waits for the reads still running: a file is read within a bound (64 MiB).
    ~RecordReader() override;

    // Starts `read` on a worker; it must touch nothing but its file and what it makes of it.
    // `progress` and `finished` are called from this object's thread's event loop, unless the
    // read is dropped first. A read started while another runs drops it.
    template <class Result>
    void start(std::function<Result(const ProgressObserver&)> read, Progress progress,
               std::function<void(Result)> finished) {
        // Written on the worker before the call that delivers it is queued, read after.
        auto result = std::make_shared<Result>();
        startWork([read = std::move(read), result](const ProgressObserver& observer) { *result = read(observer); },
                  std::move(progress),
                  [finished = std::move(finished), result] { finished(std::move(*result)); });
    }
    // The read under way comes to nothing: its calls are not made.
    void drop();
    // Whether a worker still runs, also one whose read was dropped.
    bool working() const;

private:
    void startWork(std::function<void(const ProgressObserver&)> work, Progress progress,
                   std::function<void()> finished);
    void deliver(uint64_t ticket);
    void reapFinished();

    uint64_t lastTicket_ = 0;
    uint64_t current_ = 0;   // the ticket of the read whose results are awaited; 0 for none
    Progress progress_;
    std::function<void()> finished_;
    std::vector<std::unique_ptr<QThread>> threads_;
};

} // namespace quelda
