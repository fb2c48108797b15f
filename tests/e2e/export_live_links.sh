#!/bin/bash
# The contact sheet's links into the browser edition: with --live-page every screen links to
# PAGE#keys=..., and those keys, replayed, bring that very screen up (the picture after the last
# of them is read is the screen's own). Without --live-page the sheet has no such links.
# A page of twinkling stars polls for keys for ever once the script has run out, and its stars
# are never twice alike: the browser test opens that link instead.
# Usage: export_live_links.sh EDITION_DIR
set -u
EDITION=$(cd "${1:?usage: export_live_links.sh EDITION_DIR}" && pwd)
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

"$EDITION/zebdisk-replay" --export "$OUT/plain" >/dev/null || fail "the export failed"
grep -q 'index.html#keys=' "$OUT/plain/index.html" "$OUT/plain/edition.txt" "$OUT/plain/edition.html" &&
    fail "live links without --live-page"
"$EDITION/zebdisk-replay" --export "$OUT/live" --live-page ../index.html >/dev/null || fail "the export with --live-page failed"
cd "$OUT/live" || fail "no export"

# One line per screen: its picture and the fragment of its live link.
python3 - index.html >"$OUT/links.txt" <<'PY'
import re, sys
html = open(sys.argv[1], encoding="utf-8").read()
for figure in re.findall(r"<figure[ >].*?</figure>", html, re.S):
    picture = re.search(r'<a href="(screens/[^"]*\.png)"', figure).group(1)
    live = re.search(r'<a href="\.\./index\.html(?:#keys=([^"]*))?">live</a>', figure)
    if live:
        print(picture + "\t" + (live.group(1) or ""))
PY
screens=$(grep -c '<figure[ >]' index.html)
links=$(wc -l <"$OUT/links.txt")
[[ $links -eq $screens && $screens -gt 0 ]] || fail "$links live links for $screens screens"
# The texts link to the same pages: edition.txt and edition.html name each screen's live link in
# the contact sheet's order.
diff <(cut -f2 "$OUT/links.txt") <(sed -n 's|^live: \.\./index\.html\(#keys=\)\{0,1\}||p' edition.txt) >/dev/null ||
    fail "edition.txt's live links are not the contact sheet's"
diff <(cut -f2 "$OUT/links.txt") <(grep -o '<h3>.*<a href="\.\./index\.html[^"]*">live</a>' edition.html |
    sed 's|.*<a href="\.\./index\.html\(#keys=\)\{0,1\}\([^"]*\)">live</a>|\2|') >/dev/null ||
    fail "edition.html's live links are not the contact sheet's"

twinkling=$(awk -F'\t' '$3 == "twinkles" { print "screens/" $2 ".png" }' tour.txt | sort -u)
checked=0
while IFS=$'\t' read -r picture fragment; do
    grep -qxF "$picture" <<<"$twinkling" && continue
    keys=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.unquote(sys.argv[1]), end="")' "$fragment")
    rm -rf "$OUT/run"
    printf '%s' "$keys" | timeout 60 "$EDITION/zebdisk-replay" --keys - --out "$OUT/run" --frames changed >/dev/null
    [[ $? == 3 ]] || fail "the replay of the live link of $picture did not stop at a key wait"
    # The frames once the last scripted key was read (all of them for an empty script); a frame
    # like an earlier one is that one's file.
    last=$(awk '$2 == "key" { key = NR } END { print key + 0 }' "$OUT/run/events.log")
    found=no
    while read -r frame; do
        cmp -s "$OUT/run/$frame.png" "$picture" && found=yes && break
    done < <(awk -v from="$last" 'NR > from && $2 == "frame" { print ($5 == "same" ? $6 : $3) }' "$OUT/run/events.log")
    [[ $found == yes ]] || fail "the live link of $picture (keys \"$keys\") does not bring it up"
    checked=$((checked + 1))
done <"$OUT/links.txt"
[[ $checked -gt 0 && -n $twinkling ]] || fail "no links checked, or no twinkling screen named in tour.txt"
echo "PASS: $checked live links, each replayed up to its screen"
