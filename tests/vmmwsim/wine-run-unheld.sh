#!/bin/sh
# Runs a test program through the emulator given first (cmake/wine-run.sh), and ends when the
# program ends. A simulated middleware server that the program starts inherits its output, and
# lives on after it: ctest, which reads that output, would otherwise wait until the server ends.
out=$(mktemp) && err=$(mktemp) || exit 1
"$@" </dev/null >"$out" 2>"$err" &
wait $!
rc=$?
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit $rc
