#include "app/message_pane.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace quelda {

MessagePane::MessagePane(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
}

QString MessagePane::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize MessagePane::minimumSizeHint() const {
    // Any width will do: the text is cut to fit rather than widening the status bar.
    return {0, QLabel::minimumSizeHint().height()};
}

QSize MessagePane::sizeHint() const { return {0, QLabel::sizeHint().height()}; }

bool MessagePane::event(QEvent* event) {
    // The tooltip is the whole text when the line cuts it, none otherwise.
    if (event->type() == QEvent::ToolTip) setToolTip(shownText() != text() ? text() : QString());
    return QLabel::event(event);
}

void MessagePane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), shownText(), foregroundRole());
}

} // namespace quelda
