#!/bin/bash
# The test runner's rule for tests run again (scripts/lib/tests.sh), on a small ctest project of
# shell tests: a test that printed nothing and failed is started once more and passes the run when
# it then passes; a second such start fails the run; a test that printed and failed is not run
# again, and fails the run whatever else passes.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/lib/env.sh"
. "$root/scripts/lib/build.sh"
. "$root/scripts/lib/tests.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each test appends its name to runs.txt when it starts; "once" tests fail only their first time.
cat >"$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(rerun NONE)
enable_testing()
set(state ${CMAKE_BINARY_DIR}/state)
function(shell_test name script)
    add_test(NAME ${name} COMMAND sh -c "echo ${name} >>${state}/runs.txt; ${script}")
endfunction()
shell_test(Silent.FailsOnce "[ -e ${state}/failed-once ] && echo passed || { touch ${state}/failed-once; exit 1; }")
shell_test(Silent.AlwaysFails "exit 1")
shell_test(Silent.CrashesOnce "[ -e ${state}/crashed-once ] && echo passed || { touch ${state}/crashed-once; kill -SEGV $$; }")
shell_test(Printed.Fails "echo '[  FAILED  ] Printed.Fails'; exit 1")
shell_test(Printed.Passes "echo passed")
shell_test(Blank.Fails "echo; exit 1")
CMAKE
build=$work/build
cmake -S "$work" -B "$build" >/dev/null || exit 1
export FERRO_JOBS=2

failures=0
check() {
    local tests=$1 want_rc=$2 want_runs=$3 want_named=$4
    rm -rf "$build/state"
    mkdir -p "$build/state"
    local rc=0
    ferro_run_tests env "$build" -R "$tests" >/dev/null 2>"$work/summary" || rc=$?
    local runs named
    runs=$(sort "$build/state/runs.txt" | uniq -c | awk '{print $2 "=" $1}' | paste -sd ' ' -)
    named=$(sed -n 's/^== started again after printing nothing[^:]*: //p' "$work/summary")
    if [ "$([ "$rc" = 0 ] && echo pass || echo fail)" != "$want_rc" ] || [ "$runs" != "$want_runs" ] ||
        [ "$named" != "$want_named" ]; then
        echo "FAILED for $tests: run $rc (want $want_rc), runs '$runs' (want '$want_runs'), named '$named' (want '$want_named')"
        cat "$work/summary"
        failures=$((failures + 1))
    fi
}

#     tests selected                            run   starts of each test                          named as started again
check 'Silent.FailsOnce|Printed.Passes'         pass 'Printed.Passes=1 Silent.FailsOnce=2'          'Silent.FailsOnce'
check 'Silent.CrashesOnce'                      pass 'Silent.CrashesOnce=2'                         'Silent.CrashesOnce'
check 'Silent.AlwaysFails'                      fail 'Silent.AlwaysFails=2'                         'Silent.AlwaysFails'
check 'Printed.Fails'                           fail 'Printed.Fails=1'                              ''
check 'Blank.Fails'                             fail 'Blank.Fails=2'                                'Blank.Fails'
check 'Silent.FailsOnce|Printed.Fails'          fail 'Printed.Fails=1 Silent.FailsOnce=2'           'Silent.FailsOnce'
check 'Printed.Passes'                          pass 'Printed.Passes=1'                             ''

# A second silent failure is named as such.
rm -rf "$build/state" && mkdir -p "$build/state"
ferro_run_tests env "$build" -R 'Silent.AlwaysFails' >/dev/null 2>"$work/summary"
grep -qx '== FAILED to start twice: Silent.AlwaysFails' "$work/summary" || {
    echo "FAILED: a test that did not start twice is not named so"
    cat "$work/summary"
    failures=$((failures + 1))
}
[ "$failures" = 0 ] && echo "all cases passed"
exit $((failures > 0))
