#!/bin/bash
# Closing the window ends the program cleanly with exit code 0, whatever it is doing: waiting for
# a key in text mode, or holding and animating its pictures in graphics mode.
# The close request is sent as SIGTERM, which SDL turns into the same quit event as the window's
# close button (a bare X server has no window manager to press that button).
# Usage: window_close.sh EDITION_DIR
set -u
source "$(dirname "$0")/lib/window.sh"
window_run_in_xvfb "$@"
EDITION=${1:?usage: window_close.sh EDITION_DIR}

cases=(
    # name | keys typed after the welcome screen | seconds to wait before closing
    "welcome screen waiting for a key||0"
    "graphics pictures after answering n|n|2"
    "graphics pictures a little later|n|5"
)
welcome_shown() { text_colours 21 56 16 16 | has_colour lightred; }
for line in "${cases[@]}"; do
    IFS='|' read -r name keys pause <<<"$line"
    start_magazine "$EDITION"
    wait_for_screen 20 welcome_shown || fail "$name: the welcome screen did not appear"
    [[ -n "$keys" ]] && xdotool key "$keys"
    sleep "$pause"
    kill -0 "$ZEB_PID" 2>/dev/null || fail "$name: the program ended before the window was closed"
    kill -TERM "$ZEB_PID"
    wait_for_exit 10
    [[ -n "$ZEB_EXIT" ]] || fail "$name: the program went on after its window was closed"
    [[ "$ZEB_EXIT" == 0 ]] || fail "$name: exit code $ZEB_EXIT, not 0 ($(cat "$SHOTS/stderr.txt"))"
    echo "ok: $name"
done
echo "PASS"
