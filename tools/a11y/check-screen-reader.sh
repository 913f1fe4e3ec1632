#!/bin/sh
# What a screen reader hears from the real window, checked through AT-SPI (atspi_check.py says
# what is checked).
#
#   tools/a11y/check-screen-reader.sh      (from anywhere, once build/ holds quelda)
#
# Needs Xvfb, xdotool, dbus, at-spi2-core and the system Python with python3-gi and
# gir1.2-atspi-2.0. Starts its own
# Xvfb on A11Y_DISPLAY (default :97), a session bus (with it the accessibility bus, started on
# demand) and the program with Qt's AT-SPI bridge on; ends with the check's status.
set -eu
cd "$(dirname "$0")/../.."
export DISPLAY="${A11Y_DISPLAY:-:97}"
Xvfb "$DISPLAY" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1

dbus-run-session -- sh -c '
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ./build/app/quelda >/dev/null 2>&1 &
    app=$!
    win=$(xdotool search --sync --onlyvisible --pid "$app" --name Quelda | head -1)
    xdotool windowfocus --sync "$win"
    status=0
    /usr/bin/python3 tools/a11y/atspi_check.py || status=$?
    kill "$app" 2>/dev/null || true
    exit "$status"
'
