#pragma once
// The Caps Lock, Num Lock and Scroll Lock panes of the status bar. Qt has no portable way to
// read the lock keys: on X11 they are read from the keyboard's indicators, elsewhere (and
// without a display) their state is unknown and the panes show their names greyed.

#include <QObject>

#include <array>

class QLabel;
class QStatusBar;

namespace quelda {

enum class LockState { Off, On, Unknown };

struct LockStates {
    LockState caps = LockState::Unknown;
    LockState num = LockState::Unknown;
    LockState scroll = LockState::Unknown;
};

// Asks the windowing system; Unknown where it cannot tell.
LockStates queryLockStates();

class LockIndicators : public QObject {
    Q_OBJECT

public:
    // Adds the three panes to the right end of `statusBar`.
    explicit LockIndicators(QStatusBar& statusBar);

    // Shows `states`: the name while a lock is on, a blank pane while it is off, the name greyed
    // while the state is unknown.
    void show(const LockStates& states);
    void refresh() { show(queryLockStates()); }

    QLabel* capsPane() const { return panes_[0]; }
    QLabel* numPane() const { return panes_[1]; }
    QLabel* scrollPane() const { return panes_[2]; }

protected:
    // A lock key released or the window activated: the locks may have changed.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLabel*, 3> panes_{};
};

} // namespace quelda
