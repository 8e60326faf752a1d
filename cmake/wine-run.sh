#!/bin/bash
# Runs a Windows program of the build under Wine, in the checkout's prefix, without debug noise.
. "$(dirname "$0")/../scripts/lib/env.sh"
# ctest lists a test program's tests before it runs them, and a failed listing ends the whole run;
# a Wine that is still starting up now and then fails a program with no output, or ends it with
# none and exit code 0, which would drop every test of the program from the run without a word. A
# listing is tried again until it has output; one that never has fails.
if [[ " $* " == *" --gtest_list_tests "* ]]; then
    for attempt in 1 2 3; do
        output=$(wine "$@") && [ -n "$output" ] && { printf '%s\n' "$output"; exit 0; }
        sleep 1
    done
    echo "wine-run.sh: $1 listed no tests in three starts" >&2
    exit 1
fi
exec wine "$@"
