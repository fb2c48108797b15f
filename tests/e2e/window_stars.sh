#!/bin/bash
# The twinkling stars of the notes in a real window: the bands fill over seconds, not at once,
# and keep changing; meanwhile the program uses only a part of one core; a key ends them.
# Usage: window_stars.sh EDITION_DIR
set -u
source "$(dirname "$0")/lib/window.sh"
window_run_in_xvfb "$@"
EDITION=${1:?usage: window_stars.sh EDITION_DIR}

start_magazine "$EDITION"
xdotool key n
# The main menu shows after the opening and title pictures; "h" opens the notes.
menu_shown() { pixel_colours 0 0 1280 960 | has_colour lightgreen; }
wait_for_screen 30 menu_shown || fail "the main menu did not appear"
sleep 1
xdotool key h
rules_shown() { pixel_colours 20 20 200 140 | has_colour white; }
wait_for_screen 10 rules_shown || fail "the page of rules did not appear"
xdotool key space

# Stars lit in the top band (picture rows 1-100, at twice the size in the window).
stars() {
    take_shot
    pixel_colours "$PIC_X" $((PIC_Y + 2)) $((PIC_X + PIC_W)) $((PIC_Y + 200)) |
        awk '$1 != "000000" { n += $2 } END { print n + 0 }'
}
sleep 1
early=$(stars)
ticks_per_second=$(getconf CLK_TCK)
before=$(cpu_ticks)
sleep 5
used=$(($(cpu_ticks) - before))
late=$(stars)
later=$(stars)
echo "stars in the top band (window pixels of 256000): $early after 1 s, $late after 6 s"
echo "CPU while the stars twinkle: $used ticks in 5 s (${ticks_per_second} ticks/s)"
# Over a few seconds: some stars after 1 s but less than a fifth of the band lit, more after 6 s.
((early > 0 && early * 5 < 256000)) || fail "after 1 s the band was empty or full ($early)"
((late > early)) || fail "the band did not fill ($early, then $late)"
[[ "$late" != "$later" ]] || fail "the stars stood still"
# A spinning loop would use 5 s; the bound leaves room for a software renderer.
((used * 10 < 5 * ticks_per_second * 6)) || fail "the twinkling used $used CPU ticks in 5 s"

xdotool key space
wait_for_screen 10 menu_shown || fail "the key did not end the twinkling"
quit_from_main_menu
echo "PASS"
