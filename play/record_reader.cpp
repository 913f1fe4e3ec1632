/*
 * Runs each read on a thread of its own and brings its progress and end back as queued calls on
 * this object's thread. Each start takes a new ticket, and a queued call whose ticket is no longer
 * current does nothing, which is how a dropped read falls silent though its worker runs on.
 */
#include "play/record_reader.h"

#include <QThread>

#include <algorithm>
#include <utility>

namespace quelda {

RecordReader::RecordReader() { setObjectName(QStringLiteral("recordReader")); }

RecordReader::~RecordReader() {
    drop();
    // Dropping a read does not stop its worker, which still uses this object to queue calls.
    for (const std::unique_ptr<QThread>& thread : threads_) thread->wait();
}

void RecordReader::startWork(std::function<void(const ProgressObserver&)> work, Progress progress,
                             std::function<void()> finished) {
    reapFinished();
    const uint64_t ticket = ++lastTicket_;
    current_ = ticket;
    progress_ = std::move(progress);
    finished_ = std::move(finished);
    // The calls the worker queues are dropped with this object, which outlives the worker.
    std::unique_ptr<QThread> thread(QThread::create([this, ticket, work = std::move(work)] {
        const ProgressObserver observer = [this, ticket](int64_t done, int64_t total) {
            QMetaObject::invokeMethod(
                this,
                [this, ticket, done, total] {
                    if (ticket == current_ && progress_) progress_(done, total);
                },
                Qt::QueuedConnection);
        };
        work(observer);
        QMetaObject::invokeMethod(this, [this, ticket] { deliver(ticket); }, Qt::QueuedConnection);
    }));
    thread->start();
    threads_.push_back(std::move(thread));
}

void RecordReader::drop() {
    current_ = 0;
    progress_ = {};
    finished_ = {};
}

void RecordReader::deliver(uint64_t ticket) {
    if (ticket != current_) return;
    // Taken out before drop() clears it, and called last, so that it may start another read
    // without losing that read's callbacks.
    std::function<void()> finished = std::move(finished_);
    drop();
    // The worker that queued this call may not have ended yet; its thread then stays listed until
    // a later reap.
    reapFinished();
    if (finished) finished();
}

bool RecordReader::working() const {
    return std::any_of(threads_.begin(), threads_.end(),
                       [](const std::unique_ptr<QThread>& thread) { return !thread->isFinished(); });
}

void RecordReader::reapFinished() {
    std::erase_if(threads_, [](const std::unique_ptr<QThread>& thread) { return thread->isFinished(); });
}

} // namespace quelda
