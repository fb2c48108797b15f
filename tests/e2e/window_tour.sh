#!/bin/bash
# The whole edition in the real window: zebdisk under Xvfb, with SDL's disk audio driver as the
# sound card, walks the archive export's tour by xdotool. At every key the tour presses, the
# window must show exactly the replay's picture of that page (sampled back to 640x480, or
# 640x400 for a text screen); the key is pressed only once it does. Each page has a bound of its
# own (for a hang, not for speed); every page seen is printed as it comes.
# Usage: window_tour.sh EDITION_DIR
set -u
source "$(dirname "$0")/lib/window.sh"
window_run_in_xvfb "$@"
EDITION=$(cd "${1:?usage: window_tour.sh EDITION_DIR}" && pwd)
COMPARE="$EDITION/../tests/window_compare"
[[ -x $COMPARE ]] || fail "no $COMPARE (build the tests first)"

"$EDITION/zebdisk-replay" --export "$SHOTS/export" >/dev/null || fail "the export failed"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$SHOTS/audio.raw"
started=$(date +%s)
start_magazine "$EDITION"

# The key as xdotool names it.
xkey() {
    case $1 in
        "{Space}") echo space ;;
        "{Enter}") echo Return ;;
        *) echo "$1" ;;
    esac
}

total=$(grep -vc '^#' "$SHOTS/export/tour.txt")
pages=0
while IFS=$'\t' read -r key stem flags; do
    [[ $key == "#"* ]] && continue
    picture="$SHOTS/export/screens/$stem.png"
    options=()
    [[ $flags == twinkles ]] && options+=(--twinkles)
    # The device dialog lists this machine's output devices where the replay lists its own two:
    # only its header (12 text rows) is the same.
    [[ $stem == *-device-dialog ]] && options+=(--top 192)
    shows_page() { "$COMPARE" "$SHOT" "$picture" "${options[@]}" >"$SHOTS/compare.txt"; }
    # The first page after the sound setup comes after the opening and title pictures.
    shown_after=$SECONDS
    wait_for_screen 30 shows_page || fail "at key $key (page $((pages + 1)) of $total) the window does not show $stem: $(cat "$SHOTS/compare.txt")"
    pages=$((pages + 1))
    progress "page $pages of $total: $stem ($((SECONDS - shown_after)) s), key $key"
    xdotool key --window "$WID" "$(xkey "$key")"
done <"$SHOTS/export/tour.txt"

wait_for_exit 20
[[ -n "$ZEB_EXIT" ]] || fail "the program did not end after the tour"
[[ "$ZEB_EXIT" == 0 ]] || fail "exit code $ZEB_EXIT, not 0 ($(cat "$SHOTS/stderr.txt"))"
echo "PASS: $pages pages identical to the replay's, $(($(date +%s) - started)) s"
