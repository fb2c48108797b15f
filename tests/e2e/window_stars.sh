#!/bin/bash
# The twinkling stars of the notes in a real window: the bands fill over seconds, not at once,
# and keep changing; the loop behind them is paced (the window's own counts: about 5000 polls
# and 25 pictures a second, however fast the machine), and a key ends them.
# Usage: window_stars.sh EDITION_DIR
set -u
source "$(dirname "$0")/lib/window.sh"
window_run_in_xvfb "$@"
EDITION=${1:?usage: window_stars.sh EDITION_DIR}

export_screens "$EDITION"
start_magazine "$EDITION"
wait_for_screen 20 shows_screen 01-start-01-welcome || fail "the welcome screen did not appear: $(cat "$SHOTS/compare.txt")"
xdotool key n
# The main menu shows after the opening and title pictures; "h" opens the notes.
wait_for_screen 60 shows_screen 01-start-07-main-menu || fail "the main menu did not appear: $(cat "$SHOTS/compare.txt")"
progress "main menu"
xdotool key h
wait_for_screen 20 shows_screen 05-notes-01-rules || fail "the page of rules did not appear: $(cat "$SHOTS/compare.txt")"
progress "page of rules"
xdotool key space
wait_for_screen 20 shows_screen 05-notes-02-information --twinkles ||
    fail "the twinkling page did not appear: $(cat "$SHOTS/compare.txt")"
progress "twinkling page"

# Stars lit in the top band of the last shot (picture rows 1-100, at twice the size in the window).
stars() {
    pixel_colours "$PIC_X" $((PIC_Y + 2)) $((PIC_X + PIC_W)) $((PIC_Y + 200)) |
        awk '$1 != "000000" { n += $2 } END { print n + 0 }'
}
# Fewer than a fifth of the band when the page is first seen: it fills over seconds, not at once.
first=$(stars)
((first * 5 < 256000)) || fail "the band was lit at once ($first of 256000 window pixels)"
# Then more of it, and a picture that differs from the one before: the stars keep changing.
more_stars() { STARS=$(stars); ((STARS > first)); }
wait_for_screen 30 more_stars || fail "the band did not fill (still $first window pixels)"
previous=$STARS
other_stars() { STARS=$(stars); ((STARS != previous)); }
wait_for_screen 30 other_stars || fail "the stars stood still ($previous window pixels)"
progress "stars in the top band (window pixels of 256000): $first when the page was first seen, then $previous, then $STARS"

# The loop polls without pausing: the window pauses after every 200 polls for 40 ms and shows
# the picture then. Unpaced it would poll millions of times a second.
count_rates 3
progress "while the stars twinkle: $RATES"
((POLLS_PER_S <= 5500)) || fail "the loop was polled $POLLS_PER_S times a second, not at most 5000"
((PICTURES_PER_S <= 30)) || fail "the window put up $PICTURES_PER_S pictures a second, not at most 25"
((POLLS_PER_S > 0)) || fail "the loop stood still"

xdotool key space
wait_for_screen 20 shows_screen 01-start-07-main-menu || fail "the key did not end the twinkling: $(cat "$SHOTS/compare.txt")"
quit_from_main_menu
echo "PASS"
