#!/bin/bash
# What the real program costs while a page waits for a key with the music playing (SDL's disk
# audio driver as the sound card): the window wakes about once a second and puts up no picture
# (its own counts), and its peak resident size stays under 60 MB. A GL renderer without a GPU
# (llvmpipe) alone would hold about 90 MB more and start some thirty threads. The CPU it used is
# printed as a figure.
# Usage: window_idle.sh EDITION_DIR
set -u
source "$(dirname "$0")/lib/window.sh"
window_run_in_xvfb "$@"
EDITION=${1:?usage: window_idle.sh EDITION_DIR}

export_screens "$EDITION"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$SHOTS/capture.raw" SDL_DISKAUDIODELAY=48
start_magazine "$EDITION"
wait_for_screen 20 shows_screen 01-start-01-welcome || fail "the welcome screen did not appear: $(cat "$SHOTS/compare.txt")"
# Music, the first output device, 18000 Hz.
music_to_main_menu 9
[[ -s "$SHOTS/capture.raw" ]] || fail "no music was played"

count_rates 5
peak_kb=$(awk '$1 == "VmHWM:" { print $2 }' "/proc/$ZEB_PID/status")
threads=$(awk '$1 == "Threads:" { print $2 }' "/proc/$ZEB_PID/status")
progress "main menu waiting, music playing: $RATES," \
    "peak resident $((peak_kb / 1024)) MB, $threads threads"
# It looks at the display once a second; nothing changes, so nothing is put up.
((WAKEUPS_PER_S <= 3)) || fail "the waiting window woke $WAKEUPS_PER_S times a second"
((PICTURES_PER_S <= 1)) || fail "the waiting window put up $PICTURES_PER_S pictures a second"
# A sanitizer build keeps shadow memory and quarantine of its own; only its CPU is held.
if ! ldd "$EDITION/zebdisk" | grep -q libasan; then
    ((peak_kb < 60 * 1024)) || fail "peak resident size $((peak_kb / 1024)) MB"
fi

quit_from_main_menu
echo "PASS"
