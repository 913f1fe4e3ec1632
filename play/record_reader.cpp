#include "play/record_reader.h"

#include <QThread>

#include <algorithm>
#include <utility>

namespace quelda {

RecordReader::RecordReader() { setObjectName(QStringLiteral("recordReader")); }

RecordReader::~RecordReader() {
    drop();
    for (const std::unique_ptr<QThread>& thread : threads_) thread->wait();
}

void RecordReader::start(const std::string& path, Progress progress, Finished finished) {
    reapFinished();
    const uint64_t ticket = ++lastTicket_;
    current_ = ticket;
    progress_ = std::move(progress);
    finished_ = std::move(finished);
    // The worker touches nothing but the file and what it makes of it; the calls it queues are
    // dropped with this object, which outlives the worker.
    std::unique_ptr<QThread> thread(QThread::create([this, ticket, path] {
        const ProgressObserver observer = [this, ticket](int64_t done, int64_t total) {
            QMetaObject::invokeMethod(
                this,
                [this, ticket, done, total] {
                    if (ticket == current_ && progress_) progress_(done, total);
                },
                Qt::QueuedConnection);
        };
        auto read = std::make_shared<CClientDoc::RecordRead>(CClientDoc::readRecordFile(path, observer, true));
        QMetaObject::invokeMethod(this, [this, ticket, read] { deliver(ticket, read); }, Qt::QueuedConnection);
    }));
    thread->start();
    threads_.push_back(std::move(thread));
}

void RecordReader::drop() {
    current_ = 0;
    progress_ = {};
    finished_ = {};
}

void RecordReader::deliver(uint64_t ticket, std::shared_ptr<CClientDoc::RecordRead> read) {
    if (ticket != current_) return;
    Finished finished = std::move(finished_);
    drop();
    reapFinished();
    if (finished) finished(std::move(*read));
}

bool RecordReader::working() const {
    return std::any_of(threads_.begin(), threads_.end(),
                       [](const std::unique_ptr<QThread>& thread) { return !thread->isFinished(); });
}

void RecordReader::reapFinished() {
    std::erase_if(threads_, [](const std::unique_ptr<QThread>& thread) { return thread->isFinished(); });
}

} // namespace quelda
