#pragma once
// The status bar's message pane: one line that never widens the window. A text longer than the
// pane is cut with "…" where it no longer fits, and shown whole in the pane's tooltip; text()
// and what a screen reader reads are always the whole text.

#include <QLabel>

namespace quelda {

class MessagePane : public QLabel {
    Q_OBJECT

public:
    explicit MessagePane(const QString& text, QWidget* parent = nullptr);

    // The line as drawn: the whole text, or its start with "…" where it is too long.
    QString shownText() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quelda
