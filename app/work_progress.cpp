#include "work_progress.h"

#include <QApplication>
#include <QProgressDialog>

namespace quelda {

namespace {

constexpr int kSteps = 1000;
// Work that ends sooner shows only the busy cursor.
constexpr int kShowAfterMs = 400;

} // namespace

WorkProgress::~WorkProgress() { finish(); }

ProgressObserver WorkProgress::observer() {
    return [this](int64_t done, int64_t total) { report(done, total); };
}

void WorkProgress::report(int64_t done, int64_t total) {
    if (total <= 0) return;
    if (!dialog_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        dialog_ = new QProgressDialog(QString::fromUtf8(kLongWorkText), QString(), 0, kSteps, &window_);
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setMinimumDuration(kShowAfterMs);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
    }
    // Once shown, a modal progress dialog repaints (and keeps the window from taking input) as
    // its value moves.
    dialog_->setValue(static_cast<int>(std::min<int64_t>(done, total) * kSteps / total));
    if (done >= total) finish();
}

void WorkProgress::finish() {
    if (!dialog_) return;
    delete dialog_;
    QApplication::restoreOverrideCursor();
}

} // namespace quelda
