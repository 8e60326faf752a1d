#!/bin/bash
# Runs a command inside the X display that xvfb-run made: a window manager (without one, Wine waits
# two seconds on every hidden or destroyed top-level window) and a wineserver that knows this display.
. "$(dirname "$0")/env.sh"
openbox >/dev/null 2>&1 &
wm=$!
ferro_stop_wineserver
ferro_start_wineserver
"$@"
rc=$?
ferro_stop_wineserver
kill "$wm" 2>/dev/null
exit $rc
