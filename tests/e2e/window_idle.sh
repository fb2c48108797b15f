#!/bin/bash
# What the real program costs while a page waits for a key with the music playing (SDL's disk
# audio driver as the sound card): under 1 % of a core over 5 s, and a peak resident size under
# 60 MB. A GL renderer without a GPU (llvmpipe) alone would hold about 90 MB more and start some
# thirty threads.
# Usage: window_idle.sh EDITION_DIR
set -u
source "$(dirname "$0")/lib/window.sh"
window_run_in_xvfb "$@"
EDITION=${1:?usage: window_idle.sh EDITION_DIR}

export_screens "$EDITION"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$SHOTS/capture.raw" SDL_DISKAUDIODELAY=48
start_magazine "$EDITION"
welcome_shown() { text_colours 21 56 16 16 | has_colour lightred; }
wait_for_screen 20 welcome_shown || fail "the welcome screen did not appear"
# Music, the first output device, 18000 Hz.
for key in j a 9; do
    xdotool key "$key"
    sleep 0.5
done
# The main menu follows the opening picture and the title animation, however long a slow build
# or a busy machine takes for them.
wait_for_screen 120 shows_screen 01-start-07-main-menu || fail "the main menu did not appear: $(cat "$SHOTS/compare.txt")"
[[ -s "$SHOTS/capture.raw" ]] || fail "no music was played"

ticks_per_second=$(getconf CLK_TCK)
before=$(cpu_ticks)
sleep 5
used=$(($(cpu_ticks) - before))
peak_kb=$(awk '$1 == "VmHWM:" { print $2 }' "/proc/$ZEB_PID/status")
threads=$(awk '$1 == "Threads:" { print $2 }' "/proc/$ZEB_PID/status")
echo "main menu waiting, music playing: $used CPU ticks in 5 s (${ticks_per_second} ticks/s)," \
    "peak resident $((peak_kb / 1024)) MB, $threads threads"
# Under 1 % of a core: 5 s at 100 ticks a second allow 4 ticks.
((used * 100 < 5 * ticks_per_second)) || fail "the waiting program used $used CPU ticks in 5 s"
# A sanitizer build keeps shadow memory and quarantine of its own; only its CPU is held.
if ! ldd "$EDITION/zebdisk" | grep -q libasan; then
    ((peak_kb < 60 * 1024)) || fail "peak resident size $((peak_kb / 1024)) MB"
fi

quit_from_main_menu
echo "PASS"
