/*
 * Builds three status bar labels and keeps them in step with the lock keys. An event filter on the
 * whole application picks out the moments when a lock may have changed. Each one queries all three
 * states again and rewrites all three labels, so no earlier state is kept or compared.
 */
#include "app/lock_indicators.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

namespace quelda {

namespace {

// Same order as panes_ and as the values array in show(): caps, num, scroll. The shared index is
// all that ties them together.
constexpr std::array<const char*, 3> kPaneNames = {"大写", "数字", "滚动"};

} // namespace

LockIndicators::LockIndicators(QStatusBar& statusBar) : QObject(&statusBar) {
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        auto* pane = new QLabel(&statusBar);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        // A pane keeps its width when its text is blank.
        const int width = pane->fontMetrics().horizontalAdvance(QString::fromUtf8(kPaneNames[i]));
        pane->setMinimumWidth(width + 12);
        statusBar.addPermanentWidget(pane);
        panes_[i] = pane;
    }
    // Installed on the application, the filter sees key releases whichever widget has the focus;
    // the QApplication must therefore exist already.
    qApp->installEventFilter(this);
    refresh();
}

void LockIndicators::show(const LockStates& states) {
    const std::array<LockState, 3> values = {states.caps, states.num, states.scroll};
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        QLabel* pane = panes_[i];
        pane->setText(values[i] == LockState::Off ? QString() : QString::fromUtf8(kPaneNames[i]));
        pane->setEnabled(values[i] != LockState::Unknown);
    }
}

bool LockIndicators::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
            refresh();
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
               static_cast<QWidget*>(watched)->isWindow()) {
        // The locks may have changed while another window had the keyboard.
        refresh();
    }
    // The base class returns false, so the events watched here still reach their receivers.
    return QObject::eventFilter(watched, event);
}

} // namespace quelda
