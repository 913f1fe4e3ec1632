#pragma once
// Reads and decodes a record file on a worker thread: reading and decoding millions of entries
// takes the window's thread away from its event loop for longer than a frame. What was read and
// how far the read has come arrive as queued calls on the thread that asked.

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "record/client_doc.h"

class QThread;

namespace quelda {

class RecordReader : public QObject {
public:
    using Progress = std::function<void(int64_t done, int64_t total)>;
    using Finished = std::function<void(CClientDoc::RecordRead read)>;

    RecordReader();
    // Waits for the reads still running: a record file is read within a bound (64 MiB).
    ~RecordReader() override;

    // Starts reading `path`; `progress` and `finished` are called from this object's thread's
    // event loop, unless the read is dropped first. A read started while another runs drops it.
    void start(const std::string& path, Progress progress, Finished finished);
    // The read under way comes to nothing: its calls are not made.
    void drop();
    // Whether a worker still runs, also one whose read was dropped.
    bool working() const;

private:
    void deliver(uint64_t ticket, std::shared_ptr<CClientDoc::RecordRead> read);
    void reapFinished();

    uint64_t lastTicket_ = 0;
    uint64_t current_ = 0;   // the ticket of the read whose results are awaited; 0 for none
    Progress progress_;
    Finished finished_;
    std::vector<std::unique_ptr<QThread>> threads_;
};

} // namespace quelda
