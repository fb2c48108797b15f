#!/bin/bash
# cmake --install, staged with DESTDIR: the launcher on PATH, the program it starts, the replay,
# the module, the desktop entry, metainfo, icons, man pages and licence land where the desktop,
# man and a reader look for them, the files that name paths name where they really are, and they
# pass their validators; the version is the same everywhere; installing under a prefix the build
# was not configured for is refused before anything is written.
# Usage: install.sh EDITION_DIR
set -u
EDITION=${1:?usage: install.sh EDITION_DIR}
BUILD=$(cd "$(dirname "$EDITION")" && pwd)
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
STAGE=$(mktemp -d)
trap 'rm -rf "$STAGE"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
for tool in desktop-file-validate appstreamcli groff; do
    command -v "$tool" >/dev/null || fail "needs $tool (make test installs it)"
done
cache() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD/CMakeCache.txt"; }
PREFIX=$(cache CMAKE_INSTALL_PREFIX)
MODULEDIR=$(cache ZEB_INSTALL_MODULEDIR)
BINDIR=$(cache CMAKE_INSTALL_BINDIR)
[[ $MODULEDIR == /* ]] || MODULEDIR=$PREFIX/$MODULEDIR
[[ $BINDIR == /* ]] || BINDIR=$PREFIX/$BINDIR

DESTDIR="$STAGE/root" cmake --install "$BUILD" >"$STAGE/install.log" 2>&1 ||
    fail "DESTDIR install: $(cat "$STAGE/install.log")"
root=$STAGE/root
share=$root$PREFIX/share

# The launcher: a shell script on PATH that changes to the module's folder and runs the program.
launcher=$root$BINDIR/zebdisk
[[ -x $launcher ]] || fail "no zebdisk in $BINDIR"
[[ $(head -c 2 "$launcher") == '#!' ]] && sh -n "$launcher" || fail "$BINDIR/zebdisk is not a shell script"
# The two paths it names, as the shell reads its quoting.
went_to="" runs=""
eval "went_to=$(sed -n 's/^cd \(.*\) || exit [0-9]*$/\1/p' "$launcher")"
eval "runs=$(sed -n 's/^exec \(.*\) "\$@"$/\1/p' "$launcher")"
[[ $went_to == "$MODULEDIR" ]] || fail "the launcher changes to \"$went_to\", not the module's folder $MODULEDIR"
[[ -f $root$went_to/zeb1.mod ]] || fail "the launcher's folder $went_to holds no zeb1.mod"
[[ -x $root$runs && $(head -c 4 "$root$runs") == $'\x7fELF' ]] || fail "the launcher runs $runs, which is not the installed program"
[[ $runs != "$BINDIR"/* ]] || fail "the program itself is on PATH beside its launcher ($runs)"
[[ -x $root$BINDIR/zebdisk-replay ]] || fail "zebdisk-replay not installed in $BINDIR"

# The desktop entry starts the launcher, and it and the metainfo pass their validators.
entry=$share/applications/zebdisk.desktop
[[ -f $entry ]] || fail "no share/applications/zebdisk.desktop"
key() { sed -n "s/^$1=//p" "$entry"; }
[[ $(key Type) == Application && $(key Name) == "ZEB-DISK 04/94" ]] || fail "desktop entry: $(cat "$entry")"
[[ $(key Exec) == "$BINDIR/zebdisk" ]] || fail "desktop entry starts $(key Exec), not the launcher $BINDIR/zebdisk"
[[ -n $(key Keywords) ]] || fail "desktop entry has no Keywords"
desktop-file-validate "$entry" >"$STAGE/desktop.txt" 2>&1 || fail "desktop-file-validate: $(cat "$STAGE/desktop.txt")"
[[ ! -s $STAGE/desktop.txt ]] || fail "desktop-file-validate: $(cat "$STAGE/desktop.txt")"
metainfo=$(find "$share/metainfo" -name '*.metainfo.xml' 2>/dev/null)
[[ -n $metainfo ]] || fail "no metainfo in share/metainfo"
appstreamcli validate --pedantic --no-net "$metainfo" >"$STAGE/metainfo.txt" 2>&1 ||
    fail "appstreamcli validate: $(cat "$STAGE/metainfo.txt")"
grep -q '<launchable type="desktop-id">zebdisk.desktop</launchable>' "$metainfo" || fail "the metainfo does not name the desktop entry"

# Icons, named as the entry says, at every size the theme has them in, and as an SVG.
icon=$(key Icon)
for size in 64 128 256; do
    png=$share/icons/hicolor/${size}x$size/apps/$icon.png
    [[ -f $png ]] || fail "no ${size}x$size icon named $icon"
    # The PNG signature, then the IHDR chunk's width and height.
    [[ $(od -An -t x1 -N 8 "$png" | tr -d ' ') == 89504e470d0a1a0a ]] || fail "the ${size}x$size icon is not a PNG"
    read -r w h < <(od -An -t u4 --endian=big -j 16 -N 8 "$png")
    [[ "$w"x"$h" == "$size"x"$size" ]] || fail "the ${size}x$size icon is ${w}x$h"
done
svg=$share/icons/hicolor/scalable/apps/$icon.svg
grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$svg" 2>/dev/null || fail "no scalable icon $icon.svg"

# Man pages in section 6 that groff reads without a warning, and the licence beside the docs.
for page in zebdisk zebdisk-replay; do
    man=$share/man/man6/$page.6
    [[ -f $man ]] || fail "no man page $page(6)"
    warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z -b "$man" 2>&1)
    [[ -z $warnings ]] || fail "$page(6): $warnings"
    grep -q "@" "$man" && fail "$page(6) has an unfilled @VARIABLE@"
done
grep -qF "$MODULEDIR/zeb1.mod" "$share/man/man6/zebdisk.6" || fail "zebdisk(6) does not name $MODULEDIR/zeb1.mod"
cmp -s "$share/doc/zebdisk/LICENSE" "$SOURCE/LICENSE" || fail "the licence is not installed in share/doc/zebdisk"
[[ -f $share/doc/zebdisk/NOTICE ]] || fail "no NOTICE in share/doc/zebdisk"

# One version: the build's, the replay's, the package's and the metainfo's release.
version=$(cache CMAKE_PROJECT_VERSION)
[[ $("$root$BINDIR/zebdisk-replay" --version) == "zebdisk-replay $version" ]] ||
    fail "zebdisk-replay --version says \"$("$root$BINDIR/zebdisk-replay" --version)\", not $version"
changelog=$(head -1 "$SOURCE/debian/changelog")
[[ $changelog == "zebdisk ($version) "* ]] || fail "debian/changelog begins \"$changelog\", not version $version"
released=$(sed -n 's/^ -- .*>  //p' "$SOURCE/debian/changelog" | head -1)
grep -q "<release version=\"$version\" date=\"$(date -u -d "$released" +%F)\"/>" "$metainfo" ||
    fail "the metainfo's release is not $version of $(date -u -d "$released" +%F): $(grep '<release ' "$metainfo")"

# Started in the launcher's folder, the installed program opens the module there.
out="$STAGE/replay"
(cd "$root$went_to" && printf 'ja3q{Enter}' | "$root$BINDIR/zebdisk-replay" --keys - --out "$out" --frames none) ||
    fail "the installed zebdisk-replay failed"
grep -q "player StartModule 0 8000 0 4 zeb1.mod -> 0" "$out/events.log" || fail "the installed program did not play its module"
echo "ok: staged under DESTDIR, $BINDIR/zebdisk runs $runs in $went_to"

# Another prefix at install time would leave the launcher and the entry naming the wrong places.
elsewhere=$STAGE/elsewhere
cmake --install "$BUILD" --prefix "$elsewhere" >"$STAGE/refused.log" 2>&1 &&
    fail "cmake --install --prefix $elsewhere was not refused"
grep -q "CMAKE_INSTALL_PREFIX=$elsewhere" "$STAGE/refused.log" || fail "the refusal does not say how: $(cat "$STAGE/refused.log")"
[[ ! -e $elsewhere ]] || fail "the refused install wrote $(find "$elsewhere" | head -3)"
echo "ok: --prefix $elsewhere refused, nothing written"
echo "PASS"
