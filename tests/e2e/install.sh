#!/bin/bash
# cmake --install into a staging directory: the programs, the module, the desktop entry and its
# icon land where the desktop looks for them, and the program started the way the entry starts it
# finds its module and plays it.
# Usage: install.sh EDITION_DIR
set -u
EDITION=${1:?usage: install.sh EDITION_DIR}
BUILD=$(dirname "$EDITION")
STAGE=$(mktemp -d)
trap 'rm -rf "$STAGE"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR="$STAGE" cmake --install "$BUILD" >"$STAGE/install.log" 2>&1 || fail "cmake --install: $(cat "$STAGE/install.log")"

entry=$(find "$STAGE" -path '*/share/applications/zebdisk.desktop')
[[ -n "$entry" ]] || fail "no share/applications/zebdisk.desktop"
key() { sed -n "s/^$1=//p" "$entry"; }
[[ "$(key Type)" == Application ]] || fail "desktop entry is not an application"
[[ "$(key Name)" == "ZEB-DISK 04/94" ]] || fail "desktop entry named \"$(key Name)\""
exec_path=$(key Exec)
work_dir=$(key Path)
[[ -x "$STAGE$exec_path" ]] || fail "Exec=$exec_path is not an installed program"
[[ -x "$(dirname "$STAGE$exec_path")/zebdisk-replay" ]] || fail "zebdisk-replay not installed beside zebdisk"
[[ -f "$STAGE$work_dir/zeb1.mod" ]] || fail "Path=$work_dir does not hold zeb1.mod"
icon=$(find "$STAGE" -path "*/share/icons/hicolor/64x64/apps/$(key Icon).png")
[[ -n "$icon" ]] || fail "no 64x64 icon named $(key Icon)"
[[ "$(od -An -t x1 -N 8 "$icon" | tr -d ' ')" == 89504e470d0a1a0a ]] || fail "the icon is not a PNG"

# Started in the entry's directory, the installed program opens the module there.
out="$STAGE/replay"
(cd "$STAGE$work_dir" && printf 'ja3q{Enter}' | "$(dirname "$STAGE$exec_path")/zebdisk-replay" --keys - --out "$out" --frames none) ||
    fail "the installed zebdisk-replay failed"
grep -q "player StartModule 0 8000 0 4 zeb1.mod -> 0" "$out/events.log" || fail "the installed program did not play its module"
echo "ok: installed and playing from $work_dir"
