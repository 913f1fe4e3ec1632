#!/bin/sh
# Screenshots of the real window for docs/ and the README, taken under Xvfb.
#
#   tools/screenshots/make-shots.sh      (from anywhere, once build/ holds quelda and quelda-cli)
#
# Needs Xvfb, xdotool and ImageMagick's import (apt-get install -y xvfb xdotool imagemagick).
# Uses the X display in SHOT_DISPLAY (default :99) and starts Xvfb there when nothing answers.
#
# The games are quelda-cli scripts next to this file. Both were played by GNU Go on both sides
# through quelda-cli (selfplay.py): game-9x9.cli is `selfplay.py 9 61 56`, picked among the seeds
# for its captures and its mystic stones counted for each colour; game-19x19.cli is
# `selfplay.py 19 1 230`; game-13x13.cli is `selfplay.py 13 1 60`.
set -eu
cd "$(dirname "$0")/../.."
here=tools/screenshots
export DISPLAY="${SHOT_DISPLAY:-:99}"
work=$(mktemp -d)
xvfb=
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The records: every line of a script must be answered with "ok".
for game in game-9x9 game-13x13 game-19x19; do
    replies=$({ cat "$here/$game.cli"; echo "save $work/$game.dvk"; } | ./build/cli/quelda-cli)
    if echo "$replies" | grep -qv '^ok$'; then
        echo "$game.cli: $(echo "$replies" | grep -v '^ok$' | head -1)" >&2
        exit 1
    fi
done

if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 1024x768x24 >/dev/null 2>&1 &
    xvfb=$!
    sleep 2
fi

# shoot RECORD SIZE-ITEM OUT [holo|count|half]: SIZE-ITEM is how many steps down the Settings menu the
# board size sits (0: 9 lines, 1: 13 lines, 2: 19 lines). A record holds no board size; opening
# finds its board by itself, and choosing it first keeps the status bar free of that notice.
shoot() {
    ./build/app/quelda >/dev/null 2>&1 &
    app=$!
    win=$(xdotool search --sync --onlyvisible --pid "$app" --name Quelda | head -1)
    sleep 1
    xdotool windowraise "$win"                         # above any other window on the display
    xdotool windowfocus --sync "$win"
    xdotool key alt+s; sleep 0.4
    i=0; while [ "$i" -lt "$2" ]; do xdotool key Down; i=$((i + 1)); done
    xdotool key Return; sleep 0.5
    xdotool key ctrl+o; sleep 1.5                      # the open dialog, its file name field
    xdotool type --delay 10 "$1"; xdotool key Return; sleep 1
    xdotool windowfocus --sync "$win"
    xdotool key End; sleep 0.5                         # to the end of the record
    if [ "${4:-}" = count ]; then
        # Function menu, fourth item: the count, whose marks last until the game changes.
        xdotool key alt+g; sleep 0.4; xdotool key Down Down Down Return; sleep 0.8
    else
        xdotool key alt+v; sleep 0.4; xdotool key n; sleep 0.5   # View: every move number
    fi
    if [ "${4:-}" = half ]; then
        # As small as the window goes: the board at half its size.
        xdotool windowsize --sync "$win" 100 100; sleep 0.8
    fi
    if [ "${4:-}" = holo ]; then
        # Settings, the item before the last: the holographic switch (Up from the first item
        # wraps round to the last). Its picture lasts until the next paint.
        xdotool key alt+s; sleep 0.4; xdotool key Up Up Return; sleep 0.8
    fi
    xdotool mousemove 1020 764; sleep 0.3             # no hover or tooltip in the picture
    import -window "$win" "$3"
    # A window that is covered comes out black: a board picture has thousands of colours.
    if [ "$(identify -format %k "$3")" -lt 1000 ]; then echo "$3: no board in the picture" >&2; exit 1; fi
    kill "$app"; wait "$app" 2>/dev/null || true
    app=
}

shoot "$work/game-9x9.dvk" 0 docs/game-9x9.png
shoot "$work/game-9x9.dvk" 0 docs/game-9x9-holographic.png holo
shoot "$work/game-13x13.dvk" 1 docs/game-13x13-numbers.png
shoot "$work/game-19x19.dvk" 2 docs/game-19x19-numbers.png
shoot "$work/game-19x19.dvk" 2 docs/game-19x19-numbers-half.png half
shoot "$work/game-9x9.dvk" 0 docs/count-9x9.png count
echo "docs/game-9x9.png docs/game-9x9-holographic.png docs/game-13x13-numbers.png docs/game-19x19-numbers.png docs/game-19x19-numbers-half.png docs/count-9x9.png"
