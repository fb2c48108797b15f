#!/bin/bash
# zebdisk-replay --export into a directory that is not new: over an earlier export it removes
# what that export wrote (the files its contact sheet lists) and nothing else, so no screen of an
# older edition stays behind; a directory that holds anything else is refused, untouched.
# Usage: export_over_export.sh EDITION_DIR
set -u
EDITION=$(cd "${1:?usage: export_over_export.sh EDITION_DIR}" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export_into() { (cd "$EDITION" && exec ./zebdisk-replay --export "$1") >"$WORK/stdout" 2>"$WORK/stderr"; }
# Every file under a directory with its checksum, to tell "untouched".
listing() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 md5sum); }

export_into "$WORK/first" || fail "the first export failed: $(cat "$WORK/stderr")"
screens=$(ls "$WORK/first/screens" | wc -l)

# An older export: its sheet also lists a screen the edition no longer has.
cp -r "$WORK/first" "$WORK/older"
cp "$WORK/older/screens/01-start-01-welcome.png" "$WORK/older/screens/99-gone-01-old.png"
sed -i 's|</body>|<img src="screens/99-gone-01-old.png" alt="old">\n</body>|' "$WORK/older/index.html"
export_into "$WORK/older" || fail "the export over an older one failed: $(cat "$WORK/stderr")"
[[ ! -e $WORK/older/screens/99-gone-01-old.png ]] || fail "the older export's stale screen stayed"
grep -q 99-gone "$WORK/older/index.html" && fail "the contact sheet still lists the stale screen"
(($(ls "$WORK/older/screens" | wc -l) == screens)) || fail "$(ls "$WORK/older/screens" | wc -l) screens, not $screens"
echo "ok: over an older export, its stale screen is gone"

mkdir "$WORK/empty"
export_into "$WORK/empty" || fail "the export into an empty directory failed: $(cat "$WORK/stderr")"
echo "ok: into an empty directory"

cases=(
    # what | the directory: made by | the file named in the refusal
    "an export with a file of the reader's beside it|cp -r $WORK/first DIR && echo mine >DIR/notes.txt|notes.txt"
    "an export with a picture its sheet does not list|cp -r $WORK/first DIR && cp DIR/screens/01-start-01-welcome.png DIR/screens/mine.png|screens/mine.png"
    "a directory of the reader's|mkdir DIR && echo mine >DIR/letter.txt|letter.txt"
    "the reader's own index.html|mkdir DIR && echo '<img src=\"screens/a.png\">' >DIR/index.html|index.html"
)
n=0
for line in "${cases[@]}"; do
    IFS='|' read -r what make named <<<"$line"
    n=$((n + 1))
    dir="$WORK/case$n"
    bash -c "${make//DIR/$dir}" || fail "$what: could not make the directory"
    before=$(listing "$dir")
    export_into "$dir"
    status=$?
    said=$(cat "$WORK/stderr")
    [[ $status == 4 ]] || fail "$what: status $status, not 4 ($said)"
    [[ $said == "zebdisk-replay: cannot export into $dir: it holds $dir/$named, which is no file of an earlier export there; choose an empty or a new directory" ]] ||
        fail "$what: said \"$said\""
    [[ $(listing "$dir") == "$before" ]] || fail "$what: the directory was changed"
    echo "ok: $what -> refused, untouched"
done
echo "PASS"
