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

export_screens "$EDITION"
not() { ! "$@"; }
cases=(
    # name | keys typed at the welcome screen | what to wait for before closing
    "welcome screen waiting for a key||shows_screen 01-start-01-welcome"
    "the opening picture held|n|shows_screen 01-start-05-opening"
    "the title animating, after the opening|n|shows_screen 01-start-05-opening;not shows_screen 01-start-05-opening"
)
for line in "${cases[@]}"; do
    IFS='|' read -r name keys waits <<<"$line"
    start_magazine "$EDITION"
    wait_for_screen 20 shows_screen 01-start-01-welcome || fail "$name: the welcome screen did not appear: $(cat "$SHOTS/compare.txt")"
    [[ -n "$keys" ]] && xdotool key "$keys"
    IFS=';' read -r -a steps <<<"$waits"
    for step in "${steps[@]}"; do
        read -r -a condition <<<"$step"
        wait_for_screen 60 "${condition[@]}" || fail "$name: no $step: $(cat "$SHOTS/compare.txt")"
    done
    kill -0 "$ZEB_PID" 2>/dev/null || fail "$name: the program ended before the window was closed"
    kill -TERM "$ZEB_PID"
    wait_for_exit 10
    [[ -n "$ZEB_EXIT" ]] || fail "$name: the program went on after its window was closed"
    [[ "$ZEB_EXIT" == 0 ]] || fail "$name: exit code $ZEB_EXIT, not 0 ($(cat "$SHOTS/stderr.txt"))"
    progress "ok: $name"
done
echo "PASS"
