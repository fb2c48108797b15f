#!/usr/bin/env bash
# The real zebdisk in a window under Xvfb, with SDL's disk audio driver as the sound card: the
# reader answers "j", takes device "a" and rate "3" (8000 Hz), waits in the main menu, quits with
# "q" and Enter. The captured sound must be music while the menu shows and fade to silence at the
# end. Usage: music_disk_audio.sh EDITION_DIR
set -euo pipefail

edition=$(cd "${1:?usage: $0 EDITION_DIR}" && pwd)
work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
started=$(date +%s%N)
timeline=""
mark() { timeline="$timeline $(( ($(date +%s%N) - started) / 1000000 ))ms:$1"; }
fail() {
    echo "music_disk_audio: $*" >&2
    echo "timeline:$timeline" >&2
    [ -s "$work/stderr.txt" ] && { echo "zebdisk's stderr:" >&2; cat "$work/stderr.txt" >&2; }
    exit 1
}

for tool in Xvfb xdotool xwd md5sum od awk; do
    command -v "$tool" >/dev/null || fail "needs $tool"
done

# Xvfb picks a free display itself and says which (no race with other tests doing the same).
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
display=":$(head -n1 "$work/display")"

# The disk driver sleeps a whole buffer's time (512 frames, 64 ms at 8000 Hz) after writing each
# buffer, so it falls behind the clock and the end of the fade would still be unwritten when the
# player stops. 48 ms keeps it ahead instead, as a sound card's buffer is.
export DISPLAY="$display" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/capture.raw" SDL_DISKAUDIODELAY=48
# In a sanitizer build the desktop libraries behind the window (D-Bus and the X11 and GL
# libraries SDL loads at run time) leave allocations at exit that the leak checker would count
# against the program; memory errors are still caught, our own leaks by the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
rate=8000
cd "$edition"
./zebdisk >"$work/stdout.txt" 2>"$work/stderr.txt" &
program_pid=$!

window=""
for _ in $(seq 100); do
    window=$(xdotool search --pid "$program_pid" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "zebdisk ended before its window showed: $(cat "$work/stderr.txt")"
    sleep 0.1
done
[ -n "$window" ] || fail "no zebdisk window"
mark window
xdotool windowfocus --sync "$window" 2>/dev/null || true

press() {
    mark "$1"
    xdotool key --clearmodifiers "$1"
    sleep 0.5
}
# The screen's pixels (the end of the dump; its colormap part carries stray padding bytes).
screen() { xwd -root -silent -display "$display" | tail -c $((1024 * 768 * 4)) | md5sum; }
# Waits until the screen has stayed the same for $1 quarter seconds (at most $2 seconds).
wait_still() {
    local last="" now still=0 tries=$(($2 * 4))
    while [ "$still" -lt "$1" ] && [ "$tries" -gt 0 ]; do
        sleep 0.25
        now=$(screen)
        if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
        last=$now
        tries=$((tries - 1))
        kill -0 "$program_pid" 2>/dev/null || return 1
    done
    [ "$still" -ge "$1" ]
}
press j
press a
press 3
# Opening screen (held 3 s), title animation, then the main menu, which waits for a key: the
# first picture that stays unchanged for more than 3 s. (A slow sanitizer build may also sit
# still that long inside the title; "q" then waits in the key queue for the menu.) The music
# plays meanwhile.
wait_still 16 180 || fail "the main menu did not show"
mark menu
[ -s "$work/capture.raw" ] || fail "no sound was captured after the rate was chosen"
menu_screen=$(screen)
press q
# The farewell screen (its last line blinks) replaces the menu; then Enter starts the fade.
for _ in $(seq 480); do
    [ "$(screen)" != "$menu_screen" ] && break
    sleep 0.25
done
[ "$(screen)" != "$menu_screen" ] || fail "q did not leave the main menu"
mark farewell
press Return

for _ in $(seq 300); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then fail "zebdisk did not end after q and Enter"; fi
mark ended
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "zebdisk ended with $status: $(cat "$work/stderr.txt")"

# 16-bit stereo at the chosen rate, as SDL was asked for it. RMS per quarter second.
od -An -v -t d2 -w4 "$work/capture.raw" |
    awk -v frames=$((rate / 4)) '
        { sum += $1 * $1 + $2 * $2; n += 2 }
        n == frames * 2 { printf "%.1f\n", sqrt(sum / n); sum = 0; n = 0 }' >"$work/levels.txt"
# The very end: the last 50 ms, the fade's last steps (volumes 4 to 1 of 255).
end_level=$(tail -c $((rate / 20 * 4)) "$work/capture.raw" | od -An -v -t d2 -w4 |
    awk '{ sum += $1 * $1 + $2 * $2; n += 2 } END { printf "%.1f", n ? sqrt(sum / n) : 0 }')
windows=$(wc -l <"$work/levels.txt")
seconds=$((windows / 4))
echo "captured ${seconds} s of sound; level per quarter second:"
tr '\n' ' ' <"$work/levels.txt" | fold -w 100
echo

[ "$windows" -ge 40 ] || fail "only $seconds s of sound captured"
# The menu part: from 1 s after the start to 3 s before the end, every quarter second sounds.
awk -v last=$((windows - 12)) 'NR > 4 && NR <= last && $1 < 500 { bad = bad " " NR ":" $1 }
    END { if (bad != "") { print "silent windows:" bad; exit 1 } }' "$work/levels.txt" ||
    fail "the music did not play on while the menu showed"
# The fade (125/255 down to 1 in about 1.9 s, then the stop): the last 2 s are quieter than the
# 2 s before them, the last second quieter than the one before it, and it ends in silence.
awk -v n="$windows" -v end_level="$end_level" '
    function mean(from, to,   i, sum) { for (i = from; i <= to; i++) sum += level[i]; return sum / (to - from + 1) }
    { level[NR] = $1 }
    END {
        menu = mean(n - 19, n - 16)        # 4-5 s before the end: full volume
        before = mean(n - 15, n - 8)       # the 2 s before the fade
        fade = mean(n - 7, n)              # the last 2 s
        second = mean(n - 7, n - 4)
        last = mean(n - 3, n)
        printf "menu %.0f, 2 s before %.0f, last 2 s %.0f (%.0f then %.0f), last 50 ms %.0f\n", menu, before, fade, second, last, end_level
        if (!(menu > 2000 && fade < before * 0.7 && last < second * 0.6 && end_level < menu * 0.03)) exit 1
    }' "$work/levels.txt" || fail "the sound did not fade to silence at the end"
echo "timeline:$timeline"
echo "music_disk_audio: ok"
