#!/bin/bash
# Every failure says why in one line on standard error, wherever standard output goes; and a
# program started with its standard streams closed does not write that line into a file of its
# own (a frame, the log). The window's case, a display lost with the streams closed, is in
# window_lost_display.sh.
# Usage: program_streams.sh EDITION_DIR
set -u
EDITION=$(cd "${1:?usage: program_streams.sh EDITION_DIR}" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$EDITION" || fail "no $EDITION"
printf 'nk' >"$WORK/short.keys"

cases=(
    # what | status | the line on standard error | what standard output holds too | command (run by
    # bash, no display)
    "graphics cannot start in the terminal, output to a file|1|zebdisk: graphics could not start: BGI Error: Graphics not initialized (use InitGraph)|BGI Error: Graphics not initialized (use InitGraph)|echo n | ./zebdisk >$WORK/stdout"
    "standard input ends at the welcome screen|3|zebdisk: standard input ended while the program waited for a key|Möchtest Du Sound dabei haben? (J/N)|./zebdisk </dev/null >$WORK/stdout"
    "the key script runs out|3|zebdisk-replay: the key script ran out while the program waited for a key||./zebdisk-replay --keys $WORK/short.keys --out $WORK/out >$WORK/stdout"
)
for line in "${cases[@]}"; do
    IFS='|' read -r what want message shown command <<<"$line"
    rm -rf "$WORK/out"
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER bash -c "$command" 2>"$WORK/stderr"
    status=$?
    said=$(cat "$WORK/stderr")
    [[ $status == "$want" ]] || fail "$what: status $status, not $want ($said)"
    [[ $said == "$message" ]] || fail "$what: said \"$said\", not \"$message\""
    # The text stays where the program shows it, too: on the console (here, the file).
    [[ -z $shown ]] || grep -qF -- "$shown" "$WORK/stdout" || fail "$what: the console does not hold \"$shown\""
    echo "ok: $what -> $status, \"$said\""
done

# Standard output and error closed: the replay's files stay its own. Unguarded, the log would
# take descriptor 1 or 2 and get the last line said.
rm -rf "$WORK/out"
./zebdisk-replay --keys "$WORK/short.keys" --out "$WORK/out" >&- 2>&-
status=$?
[[ $status == 3 ]] || fail "with the streams closed: status $status, not 3"
grep -q "ran out" "$WORK/out/events.log" && fail "with the streams closed, the message went into events.log"
[[ $(tail -1 "$WORK/out/events.log") == *" exit 3" ]] || fail "events.log ends with \"$(tail -1 "$WORK/out/events.log")\""
for png in "$WORK"/out/*.png; do
    [[ $(head -c 8 "$png" | od -An -t x1 | tr -d ' ') == 89504e470d0a1a0a ]] || fail "$png is no PNG"
done
echo "ok: the replay with its standard streams closed"
echo "PASS"
