/*
 * Starts the work in the constructor, handing it this object, and joins the thread on destruction.
 */
#include "view/worker_owner.h"

#include <utility>

namespace quelda {

WorkerOwner::WorkerOwner(const QString& name, std::function<void(QObject& owner)> work, QObject* parent,
                         QThread::Priority priority)
    : QObject(parent) {
    setObjectName(name);
    thread_ = QThread::create([this, work = std::move(work)] { work(*this); });
    thread_->start(priority);
}

WorkerOwner::~WorkerOwner() {
    thread_->requestInterruption();
    // A running QThread must not be deleted.
    thread_->wait();
    delete thread_;
}

} // namespace quelda
