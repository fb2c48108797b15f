#!/bin/bash
# The real program in a real window: the welcome screen's colours in their rows and columns, the
# window's size and 4:3 picture, no CPU while a page waits, the way to the farewell screen, its
# blinking row, typed umlauts echoed, Alt+Enter to full screen and back and kept from the program,
# and exit code 0.
# Usage: window_welcome.sh EDITION_DIR
set -u
source "$(dirname "$0")/lib/window.sh"
window_run_in_xvfb "$@"
EDITION=${1:?usage: window_welcome.sh EDITION_DIR}

export_screens "$EDITION"
start_magazine "$EDITION"

welcome_shown() { text_colours 21 56 16 16 | has_colour lightred; }
wait_for_screen 20 welcome_shown || fail "the welcome screen did not appear"

# The desktop (1600x1200) has room for twice 640x480.
[[ "$SHOT_W"x"$SHOT_H" == 1280x960 ]] || fail "window opened at ${SHOT_W}x$SHOT_H, not 1280x960"

# Rows of the welcome screen: the columns of their text, and the only colours in them.
struct_rows=(
    # row first-column last-column colours
    "2 12 65 lightcyan black"     # 54 x ▒
    "3 12 66 lightcyan black"     # ▒▒▓  - Herzlich Willkommen ... ▓▒▒█
    "5 14 66 lightcyan black"     # 53 x ▀, the shadow
    "7 6 73 lightblue black"      # - Ab der ZEB-DISK 03/94 ...
    "8 4 76 lightgreen black"     # Bitte wähle nun ...
    "12 7 71 brown black"         # ║ HINWEIS: ... ║
    "16 21 56 lightred black"     # Möchtest Du Sound dabei haben? (J/N)
    "6 1 80 black"                # empty line
    "15 1 80 black"               # empty line
    "16 58 80 black"              # right of the question (the cursor stands in column 57)
    "20 1 80 black"               # below the screen
)
check_rows() {
    local row c0 c1 colours
    for line in "${struct_rows[@]}"; do
        read -r row c0 c1 colours <<<"$line"
        # shellcheck disable=SC2086
        text_colours "$c0" "$c1" "$row" "$row" | only_colours $colours ||
            fail "row $row, columns $c0-$c1: want only $colours, found: $(text_colours "$c0" "$c1" "$row" "$row" | tr '\n' ' ') ($1)"
    done
}
check_rows "window at 1280x960"

# Waiting for the answer costs no CPU: only the cursor's blink repaints, four times a second.
# A busy wait would use 2 s of CPU here; the bound leaves room for a software renderer.
ticks_per_second=$(getconf CLK_TCK)
before=$(cpu_ticks)
sleep 2
used=$(($(cpu_ticks) - before))
echo "CPU while waiting for a key: $used ticks in 2 s (${ticks_per_second} ticks/s)"
((used * 10 < 2 * ticks_per_second * 3)) || fail "the waiting program used $used CPU ticks in 2 s"

# Resized to other shapes, the picture stays 4:3, centred, with black bars beside or above it.
resizes=(
    # width height   bar: x0 y0 x1 y1 (window pixels that must stay black)
    "1000 500        0 0 160 500"
    "800 900         0 0 800 140"
)
for line in "${resizes[@]}"; do
    read -r w h bx0 by0 bx1 by1 <<<"$line"
    xdotool windowsize --sync "$WID" "$w" "$h"
    resized() { [[ "$SHOT_W"x"$SHOT_H" == "$w"x"$h" ]] && welcome_shown; }
    wait_for_screen 10 resized || fail "window did not show the picture at ${w}x$h"
    pixel_colours "$bx0" "$by0" "$bx1" "$by1" | only_colours black || fail "bar at ${w}x$h is not black"
    check_rows "window at ${w}x$h"
done
xdotool windowsize --sync "$WID" 1280 960

# Alt+Enter: full screen, then back. With no window manager the window keeps its size while the
# program draws for the full screen; back, the picture is again exactly the welcome screen.
wait_for_screen 10 shows_screen 01-start-01-welcome || fail "at 1280x960 again: $(cat "$SHOTS/compare.txt")"
xdotool key alt+Return
not() { ! "$@"; }
wait_for_screen 10 not shows_screen 01-start-01-welcome || fail "Alt+Enter changed nothing"
xdotool key alt+Return
wait_for_screen 10 shows_screen 01-start-01-welcome ||
    fail "after full screen and back the window does not show the welcome screen: $(cat "$SHOTS/compare.txt")"

# No sound; then on to the farewell screen. Until the menu exists the program goes there at
# once; with it, "q" leaves the main menu (keys typed during the pictures wait in the queue).
xdotool key n
farewell_shown() {
    text_colours 19 58 1 1 | only_colours lightgreen black &&
        text_colours 11 67 3 3 | only_colours lightred black
}
seen=""
for ((tries = 0; tries < 30; tries++)); do
    wait_for_screen 2 farewell_shown && { seen=1; break; }
    xdotool key q
done
[[ -n "$seen" ]] || fail "the farewell screen did not appear"

# Row 15, "-  Drücke  RETURN/ ENTER!  -", blinks in white.
on="" off=""
for ((i = 0; i < 20 && (${#on} == 0 || ${#off} == 0); i++)); do
    take_shot
    if text_colours 25 52 15 15 | has_colour white; then on=1; else off=1; fi
    sleep 0.1
done
[[ -n "$on" && -n "$off" ]] || fail "row 15 does not blink (shown: ${on:-never}, hidden: ${off:-never})"

# The "q"s typed after the menu had gone are echoed into the farewell line; Backspace takes
# them back. Then German letters typed there are echoed on row 17 in light grey.
for ((i = 0; i <= tries; i++)); do xdotool key BackSpace; done
row17_empty() { text_colours 1 80 17 17 | only_colours black; }
wait_for_screen 5 row17_empty || fail "row 17 not empty after Backspace"
xdotool type --delay 50 "äöüß"
echoed() {
    for column in 1 2 3 4; do text_colours $column $column 17 17 | only_colours lightgrey black || return 1; done
}
wait_for_screen 5 echoed || fail "the typed umlauts were not echoed on row 17"

# Alt+Enter toggles fullscreen and never reaches the program: the line being read stays open.
# (What the toggle shows is checked at the welcome screen.)
xdotool key alt+Return
sleep 1
kill -0 "$ZEB_PID" 2>/dev/null || fail "Alt+Enter reached the program (it ended)"

xdotool key Return
wait_for_exit 20
[[ -n "$ZEB_EXIT" ]] || fail "the program did not end after Enter"
[[ "$ZEB_EXIT" == 0 ]] || fail "exit code $ZEB_EXIT, not 0 ($(cat "$SHOTS/stderr.txt"))"
echo "PASS"
