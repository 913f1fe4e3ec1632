#pragma once
// Work on a thread of its own, held by a QObject: destroying the owner asks the work to stop
// (QThread::isInterruptionRequested) and waits for it, and the calls the work queues with the
// owner as their context are dropped once it is gone. An owner that lives as long as the
// application is its child.

#include <QObject>
#include <QThread>

#include <functional>

namespace quelda {

class WorkerOwner : public QObject {
public:
    WorkerOwner(const QString& name, std::function<void(QObject& owner)> work, QObject* parent,
                QThread::Priority priority = QThread::InheritPriority);
    ~WorkerOwner() override;

    bool finished() const { return thread_->isFinished(); }

private:
    QThread* thread_ = nullptr;
};

} // namespace quelda
