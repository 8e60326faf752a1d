#!/bin/bash
# Runs a Windows program of the build under Wine, in the checkout's prefix, without debug noise.
. "$(dirname "$0")/../scripts/lib/env.sh"
# ctest lists a test program's tests before it runs them, and a failed listing ends the whole run;
# a Wine that is still starting up now and then fails a program with no output, so a listing is
# tried again before it counts.
if [[ " $* " == *" --gtest_list_tests "* ]]; then
    for attempt in 1 2; do
        output=$(wine "$@") && { printf '%s\n' "$output"; exit 0; }
        sleep 1
    done
fi
exec wine "$@"
