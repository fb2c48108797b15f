#!/bin/bash
# The whole suite in a build directory, as `make test` and `make check` run it: ctest, and then a
# failure also for every test that was skipped. A skipped test is one that could not run here (no
# X server, no browser, no permission to mount); the make targets install all that first, so a
# skip there is something missing, never a pass.
# Usage: run_suite.sh BUILD_DIR JOBS
set -u
build=${1:?usage: run_suite.sh BUILD_DIR JOBS}
jobs=${2:-8}
log="$build/ctest-output.txt"
ctest --test-dir "$build" --output-on-failure -j"$jobs" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
skipped=$(grep -E '^[[:space:]]*[0-9]+ - .* \(Skipped\)$' "$log" | sed -E 's/^[[:space:]]*[0-9]+ - //; s/ \(Skipped\)$//')
if [[ -n $skipped ]]; then
    echo "These tests were skipped, which here counts as failed:"
    sed 's/^/  /' <<<"$skipped"
    # Each said why (ctest keeps every test's output in LastTest.log).
    grep -h '^SKIP: ' "$build"/Testing/Temporary/LastTest*.log 2>/dev/null | sort -u | sed 's/^/  /'
    exit 1
fi
exit "$status"
