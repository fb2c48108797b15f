#!/usr/bin/env bash
# Compiles one file twice: as it is, which must build, and with REFUSE defined, which must stop
# the build with the message its "stops the build with:" line names (or one of them, separated by
# " | ": GCC and clang put the same refusal in their own words).
set -u
compiler=$1 include=$2 source=$3
expected=$(sed -n 's|^// stops the build with: ||p' "$source")
[ -n "$expected" ] || { echo "$source names no message"; exit 1; }
if ! out=$("$compiler" -std=c++20 -fsyntax-only -Werror -I"$include" "$source" 2>&1); then
    echo "without REFUSE the file should build:"; echo "$out"; exit 1
fi
if out=$("$compiler" -std=c++20 -fsyntax-only -Werror -I"$include" -DREFUSE "$source" 2>&1); then
    echo "with REFUSE the build should stop, but it went through"; exit 1
fi
found=""
while IFS= read -r message; do
    grep -qF -- "$message" <<<"$out" && found=$message
done < <(sed 's/ | /\n/g' <<<"$expected")
if [ -z "$found" ]; then
    echo "the build stopped, but without \"$expected\":"; echo "$out" | head -20; exit 1
fi
echo "refused as expected: $found"
