#!/usr/bin/env bash
# The real zebdisk in a window under Xvfb, with SDL's disk audio driver as the sound card: the
# reader answers "j", takes device "a" and rate "3" (8000 Hz), waits in the main menu, quits with
# "q" and Enter. The captured sound must be music while the menu shows and fade to silence at the
# end. Usage: music_disk_audio.sh EDITION_DIR
set -u
source "$(dirname "$0")/lib/window.sh"
EDITION=$(cd "${1:?usage: $0 EDITION_DIR}" && pwd)
skip_without Xvfb xdotool xwd od awk
export_screens "$EDITION"
work=$SHOTS

# The disk driver sleeps a whole buffer's time (512 frames, 64 ms at 8000 Hz) after writing each
# buffer, so it falls behind the clock and the end of the fade would still be unwritten when the
# player stops. 48 ms keeps it ahead instead, as a sound card's buffer is.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/capture.raw" SDL_DISKAUDIODELAY=48
rate=8000
start_own_xvfb
start_magazine "$EDITION"
wait_for_screen 20 shows_screen 01-start-01-welcome || fail "the welcome screen did not appear: $(cat "$SHOTS/compare.txt")"
# 8000 Hz. Opening screen (held 3 s), title animation, then the main menu; the music plays meanwhile.
music_to_main_menu 3
progress "main menu"
[[ -s "$work/capture.raw" ]] || fail "no sound was captured after the rate was chosen"
# The menu waits while the music plays on, until 12 s of it are captured (however long a busy
# machine takes to write them), so that the full volume, the fade and its end are all there.
captured() { (($(stat -c %s "$work/capture.raw") >= 12 * rate * 4)); }
wait_for_screen 60 captured || fail "the music stopped: $(stat -c %s "$work/capture.raw") bytes captured"
progress "12 s of music captured"
quit_from_main_menu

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

((windows >= 40)) || fail "only $seconds s of sound captured"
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
echo "PASS"
