#pragma once
// How large the window starts: the board at its own size where the screen has room for the
// whole window, otherwise the largest size (down to half) that fits the screen's free area.

#include <QSize>

namespace quelda {

struct WindowLayout {
    QSize picture;      // the board view at scale 1 (board and status line)
    QSize bars;         // what the window adds to the view: menu bar, toolbar, status bar
    QSize decoration;   // what the window manager adds around the window: borders, title bar
};

// The scale of the board picture in the first window, from 0.5 to 1.
double firstViewScale(const WindowLayout& layout, QSize availableArea);

// The window's size (without decoration) at that scale.
QSize windowSizeAt(const WindowLayout& layout, double scale);

} // namespace quelda
