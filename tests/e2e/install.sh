#!/bin/bash
# cmake --install, staged with DESTDIR and into another prefix with --prefix: the programs, the
# module, the desktop entry and its icon land where the desktop looks for them, the entry names
# where the files really are, and the program started the way the entry starts it finds its
# module and plays it.
# Usage: install.sh EDITION_DIR
set -u
EDITION=${1:?usage: install.sh EDITION_DIR}
BUILD=$(dirname "$EDITION")
STAGE=$(mktemp -d)
trap 'rm -rf "$STAGE"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cases=(
    # how | the root the entry's paths are seen under (the staging directory, or none)
    "DESTDIR|$STAGE/DESTDIR"
    "--prefix|"
)
for line in "${cases[@]}"; do
    IFS='|' read -r how root <<<"$line"
    dir="$STAGE/${how#--}"
    if [[ $how == DESTDIR ]]; then
        DESTDIR="$dir" cmake --install "$BUILD" >"$STAGE/install.log" 2>&1
    else
        cmake --install "$BUILD" --prefix "$dir" >"$STAGE/install.log" 2>&1
    fi || fail "$how: cmake --install: $(cat "$STAGE/install.log")"

    entry=$(find "$dir" -path '*/share/applications/zebdisk.desktop')
    [[ -n "$entry" ]] || fail "$how: no share/applications/zebdisk.desktop"
    key() { sed -n "s/^$1=//p" "$entry"; }
    [[ "$(key Type)" == Application ]] || fail "$how: desktop entry is not an application"
    [[ "$(key Name)" == "ZEB-DISK 04/94" ]] || fail "$how: desktop entry named \"$(key Name)\""
    exec_path=$root$(key Exec)
    work_dir=$root$(key Path)
    [[ $exec_path == "$dir"/* ]] || fail "$how: Exec=$(key Exec) is not where the files went ($dir)"
    [[ -x "$exec_path" ]] || fail "$how: Exec=$(key Exec) is not an installed program"
    [[ -x "$(dirname "$exec_path")/zebdisk-replay" ]] || fail "$how: zebdisk-replay not installed beside zebdisk"
    [[ -f "$work_dir/zeb1.mod" ]] || fail "$how: Path=$(key Path) does not hold zeb1.mod"
    icon=$(find "$dir" -path "*/share/icons/hicolor/64x64/apps/$(key Icon).png")
    [[ -n "$icon" ]] || fail "$how: no 64x64 icon named $(key Icon)"
    [[ "$(od -An -t x1 -N 8 "$icon" | tr -d ' ')" == 89504e470d0a1a0a ]] || fail "$how: the icon is not a PNG"

    # Started in the entry's directory, the installed program opens the module there.
    out="$STAGE/replay-${how#--}"
    (cd "$work_dir" && printf 'ja3q{Enter}' | "$(dirname "$exec_path")/zebdisk-replay" --keys - --out "$out" --frames none) ||
        fail "$how: the installed zebdisk-replay failed"
    grep -q "player StartModule 0 8000 0 4 zeb1.mod -> 0" "$out/events.log" || fail "$how: the installed program did not play its module"
    echo "ok: $how: installed and playing from $(key Path)"
done
