#!/bin/bash
# The real program in a real window: the welcome screen's colours in their rows and columns, the
# window's size and 4:3 picture, a quiet wait for a key (the window's own counts), the way to the
# farewell screen, its blinking row, typed umlauts echoed, Alt+Enter to full screen and back and
# kept from the program, and exit code 0.
# Usage: window_welcome.sh EDITION_DIR
set -u
source "$(dirname "$0")/lib/window.sh"
window_run_in_xvfb "$@"
EDITION=${1:?usage: window_welcome.sh EDITION_DIR}

export_screens "$EDITION"
# The umlauts typed below have keys of their own on a German keyboard. On the server's own (US)
# layout xdotool would lend each one a spare key for a moment and take it back, and a client
# that reads the key after that has nothing to read: on a busy machine letters were lost so,
# before the program ever saw them.
setxkbmap de || fail "setxkbmap could not load the German layout"
start_magazine "$EDITION"

welcome_shown() { shows_screen 01-start-01-welcome; }
wait_for_screen 20 welcome_shown || fail "the welcome screen did not appear: $(cat "$SHOTS/compare.txt")"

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

# Waiting for the answer, the window wakes only for the cursor's blink, four times a second, and
# to look at the display once a second; a busy wait would wake thousands of times.
count_rates 2
progress "waiting for a key: $RATES"
((WAKEUPS_PER_S <= 10)) || fail "the waiting window woke $WAKEUPS_PER_S times a second"
((PICTURES_PER_S <= 5)) || fail "the waiting window put up $PICTURES_PER_S pictures a second, not 4"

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

# No sound; then, once the main menu is shown, "q" to the farewell screen.
xdotool key n
wait_for_screen 60 shows_screen 01-start-07-main-menu || fail "the main menu did not appear: $(cat "$SHOTS/compare.txt")"
xdotool key q
wait_for_screen 20 shows_screen 12-farewell-01-farewell || fail "the farewell screen did not appear: $(cat "$SHOTS/compare.txt")"

# The replay of the same way with German letters typed on the farewell screen: its frames at the
# key reads are the farewell before any letter, then "äöüß" typed, then "äöüßx".
printf 'nqäöüßx{Enter}' >"$SHOTS/typed.keys"
"$EDITION/zebdisk-replay" --keys "$SHOTS/typed.keys" --out "$SHOTS/typed" >/dev/null || fail "the replay of the typing failed"
read -r farewell umlauts umlauts_x < <(awk '$2 == "frame" && $4 == "key" { if (++n == 3) first = $3; before = last; last = $3 }
    END { print first, before, last }' "$SHOTS/typed/events.log")

# Row 15, "-  Drücke  RETURN/ ENTER!  -", blinks: the replay's farewell with its blinking cells
# dark, then as the replay shows it.
blink_hidden() { shows_picture "$SHOTS/typed/$farewell.png" --blink-hidden "$SHOTS/typed/$farewell.attr"; }
wait_for_screen 10 blink_hidden || fail "row 15 does not blink: it is never hidden: $(cat "$SHOTS/compare.txt")"
wait_for_screen 10 shows_picture "$SHOTS/typed/$farewell.png" ||
    fail "row 15 does not blink: it is never shown again: $(cat "$SHOTS/compare.txt")"

# German letters typed there are echoed on row 17 in light grey, as the replay shows them.
xdotool type --delay 50 "äöüß"
wait_for_screen 10 shows_picture "$SHOTS/typed/$umlauts.png" ||
    fail "the typed umlauts were not echoed on row 17 as in the replay's frame $umlauts: $(cat "$SHOTS/compare.txt")"

# Alt+Enter toggles full screen and never reaches the program: after it, there and back, the
# line being read is still open and takes the next letter as if nothing had come between.
xdotool key alt+Return
xdotool key alt+Return
xdotool key x
wait_for_screen 10 shows_picture "$SHOTS/typed/$umlauts_x.png" ||
    fail "after Alt+Enter twice and x the line is not \"äöüßx\" as in the replay's frame $umlauts_x: $(cat "$SHOTS/compare.txt")"

xdotool key Return
wait_for_exit 20
[[ -n "$ZEB_EXIT" ]] || fail "the program did not end after Enter"
[[ "$ZEB_EXIT" == 0 ]] || fail "exit code $ZEB_EXIT, not 0 ($(cat "$SHOTS/stderr.txt"))"
echo "PASS"
