#include "app/board_printing.h"

#include <QPainter>
#include <QPrinter>

#include "view/client_view.h"

namespace quelda {

void printBoard(CClientView& view, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return;   // the printer refused; Qt has said why
    // The painter's origin is the corner of the printable area.
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    view.renderForPrint(painter, QRect(QPoint(0, 0), printable.size()));
    painter.end();
}

} // namespace quelda
