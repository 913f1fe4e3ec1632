#include "app/work_progress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressDialog>

#include <algorithm>

namespace quelda {

namespace {

constexpr int kSteps = 1000;
// Work that ends sooner shows only the busy cursor.
constexpr int kShowAfterMs = 400;

} // namespace

WorkProgress::WorkProgress(QWidget& window, std::function<void()> cancel)
    : window_(window), cancel_(std::move(cancel)) {}

WorkProgress::~WorkProgress() { finish(); }

void WorkProgress::begin() {
    if (active_) return;
    active_ = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The dialog does not take the focus from the window the user is in: Escape is heard before
    // any widget or shortcut gets it.
    qApp->installEventFilter(this);
}

bool WorkProgress::eventFilter(QObject* watched, QEvent* event) {
    const bool escape = (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (!escape) return QObject::eventFilter(watched, event);
    // Accepted as an override, the key comes back as a key press rather than a shortcut.
    event->accept();
    if (event->type() == QEvent::KeyPress && cancel_) cancel_();
    return true;
}

void WorkProgress::report(int64_t done, int64_t total) {
    if (total <= 0) return;
    begin();
    if (!dialog_) {
        dialog_ = new QProgressDialog(QString::fromUtf8(kLongWorkText), QStringLiteral("取消"), 0,
                                      kSteps, &window_);
        // Not modal: a modal progress dialog runs the event loop inside every setValue.
        dialog_->setWindowModality(Qt::NonModal);
        dialog_->setMinimumDuration(kShowAfterMs);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        // Its cancel button, its close button and Escape all stop the work.
        const auto cancel = [this] {
            if (cancel_) cancel_();
        };
        connect(dialog_, &QProgressDialog::canceled, this, cancel);
        connect(dialog_, &QDialog::rejected, this, cancel);
    }
    dialog_->setValue(static_cast<int>(std::min<int64_t>(done, total) * kSteps / total));
}

void WorkProgress::finish() {
    if (dialog_) {
        // Perhaps inside the dialog's own cancel signal: it goes once that has returned.
        dialog_->disconnect(this);
        dialog_->hide();
        dialog_->deleteLater();
        dialog_ = nullptr;
    }
    if (active_) {
        active_ = false;
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

} // namespace quelda
