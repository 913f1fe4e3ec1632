/*
 * Reads each lock by its indicator name over the X11 connection; a step that fails leaves the
 * state Unknown, so callers need no error path.
 */
#include "app/lock_indicators.h"

#include <QGuiApplication>

// Xlib's macros (None, KeyRelease, ...) clash with Qt's names, so X11 stays in this file.
#ifdef QUELDA_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace quelda {

#ifdef QUELDA_HAVE_X11
namespace {

LockState namedIndicator(Display* display, const char* name) {
    // True means look up only: a name the X server does not know gives None instead of a new atom.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None) return LockState::Unknown;
    Bool on = False;
    // On failure `on` is still False, which would otherwise pass for Off.
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return LockState::Unknown;
    return on ? LockState::On : LockState::Off;
}

} // namespace
#endif

LockStates queryLockStates() {
    LockStates states;
#ifdef QUELDA_HAVE_X11
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return states;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return states;
    states.caps = namedIndicator(display, "Caps Lock");
    states.num = namedIndicator(display, "Num Lock");
    states.scroll = namedIndicator(display, "Scroll Lock");
#endif
    return states;
}

} // namespace quelda
