#pragma once
// A busy indicator with progress for long work on the game (reading a large record, replaying a
// long one to its end): after a moment a window-modal progress dialog shows how far the work is,
// and the busy cursor shows throughout. The window takes no input meanwhile.

#include <QPointer>

#include "progress.h"

class QProgressDialog;
class QWidget;

namespace quelda {

inline constexpr const char* kLongWorkText = "正在处理棋谱，请稍候……";

class WorkProgress {
public:
    explicit WorkProgress(QWidget& window) : window_(window) {}
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // What the document calls now and then during long work.
    ProgressObserver observer();
    // The work is over, also when it stopped short (a file that could not be read to its end).
    void finish();

private:
    void report(int64_t done, int64_t total);

    QWidget& window_;
    QPointer<QProgressDialog> dialog_;
};

} // namespace quelda
