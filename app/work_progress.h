#pragma once
// A busy indicator with progress for long work on the game (the walk to the end of a long
// record): after a moment a progress dialog shows how far the work is, with the busy cursor
// throughout. Escape, wherever the keyboard focus is, and the dialog's close and cancel buttons
// stop the work. The dialog is not modal and never runs events of its own: the game's phase gate
// keeps every command out while the work lasts.

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>

#include "play/game_phase.h"

class QProgressDialog;
class QWidget;

namespace quelda {

class WorkProgress : public QObject {
    Q_OBJECT

public:
    // `cancel` stops the work; the owner then calls finish once the game is idle again.
    WorkProgress(QWidget& window, std::function<void()> cancel);
    ~WorkProgress() override;

    // The work has begun: the busy cursor, and Escape goes to the work from every window.
    void begin();
    void report(int64_t done, int64_t total);
    // The work is over, also when it stopped short or was cancelled.
    void finish();
    bool active() const { return active_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<void()> cancel_;
    QPointer<QProgressDialog> dialog_;
    bool active_ = false;
};

} // namespace quelda
