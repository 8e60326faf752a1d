# Runs a build's tests with ctest and names every test that was run again. Sourced after env.sh
# and build.sh.

# The failed tests of a ctest console log (-O), one "name<TAB>kind" a line; kinds as ctest names
# them: Failed, Timeout, Not Run, SEGFAULT...
ferro_failed_tests() {
    sed -n '/^The following tests FAILED:$/,$ s/^[[:space:]]*[0-9]* - \(.*\) (\(.*\))$/\1\t\2/p' "$1"
}

# The tests whose last run printed nothing at all, from ctest's LastTest.log.
ferro_silent_tests() {
    awk '
        /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); next }
        /^Output:$/ { output = 1; printed = 0; getline; next }
        output && /<end of output>$/ {
            if ($0 != "<end of output>") printed = 1
            silent[name] = !printed
            output = 0
            next
        }
        output && NF { printed = 1 }
        END { for (n in silent) if (silent[n]) print n }
    ' "$1"
}

# The tests of a run that never started: failed, not by a time-out, having printed nothing, not
# even the test framework's first line. Arguments: the console log and LastTest.log.
ferro_tests_not_started() {
    local silent
    silent=$(ferro_silent_tests "$2")
    [ -n "$silent" ] || return 0
    ferro_failed_tests "$1" | awk -F'\t' '$2 != "Timeout" && $2 != "Not Run"' | cut -f1 |
        grep -xF -f <(printf '%s\n' "$silent") || true
}

# The tests of the console logs that timed out at least once.
ferro_tests_timed_out() {
    sed -n 's/^.*Test *#[0-9]*: \([^ ]*\) .*\*\*\*Timeout.*$/\1/p' "$@" | sort -u
}

# The tests of the console logs whose output showed a failure before they timed out.
ferro_tests_failed_then_hung() {
    awk '
        /Test +#[0-9]+: .*\*\*\*Timeout/ { name = $0; sub(/^.*Test +#[0-9]+: /, "", name); sub(/ .*$/, "", name); next }
        /^ *Start +[0-9]+: / || /Test +#[0-9]+: / { name = "" }
        name != "" && /^\[  FAILED  \]/ { print name }
    ' "$@" | sort -u
}

# A ctest regular expression that selects exactly the named tests.
ferro_exact_test_regex() {
    printf '%s\n' "$@" | sed 's/[][\\.*^$+?(){}|]/\\&/g' | paste -sd '|' - | sed 's/.*/^(&)$/'
}

# ferro_ctest LAUNCHER BUILD_DIR CONSOLE_LOG [ctest arguments...]
ferro_ctest() {
    local launcher=$1 build=$2 output=$3
    shift 3
    "$launcher" ctest --test-dir "$build" --output-on-failure --timeout 60 -j "$(ferro_jobs)" \
        --repeat after-timeout:2 -O "$output" "$@"
}

# ferro_run_tests LAUNCHER BUILD_DIR [ctest arguments...]: runs the build's tests through LAUNCHER
# (a command that runs its arguments: ferro_under_xvfb, or env), names on its last lines every test
# that was run again, and returns non-zero when a test failed. The console log is
# BUILD_DIR/Testing/ctest-output.log.
#
# A test that fails counts as failed. Two kinds of test are run again, since the platform, not the
# test, failed them:
# - one that times out, at once (ctest's --repeat after-timeout:2): under Wine a test process now
#   and then finishes its work and then never exits. Each test's TIMEOUT is a few times its real
#   duration, so such a hang costs seconds. A test whose output shows a failure before it hung has
#   failed, whatever its second run does.
# - one that printed nothing at all, after the run, in a run of its own: under load Wine now and
#   then fails a program before it has started. A second such start fails the run; a test that
#   printed anything and then failed has failed.
ferro_run_tests() {
    local launcher=$1 build=$2
    shift 2
    local log=$build/Testing/ctest-output.log again_log=$build/Testing/ctest-started-again.log
    local last=$build/Testing/Temporary/LastTest.log
    mkdir -p "$build/Testing"
    rm -f "$again_log"
    local rc=0
    ferro_ctest "$launcher" "$build" "$log" "$@" || rc=$?

    local not_started=() twice=() logs=("$log")
    [ "$rc" = 0 ] || mapfile -t not_started < <(ferro_tests_not_started "$log" "$last")
    if [ ${#not_started[@]} -gt 0 ]; then
        local others again_rc=0
        others=$(ferro_failed_tests "$log" | cut -f1 | grep -vxF -f <(printf '%s\n' "${not_started[@]}") || true)
        ferro_log "starting again the tests that printed nothing: ${not_started[*]}"
        ferro_ctest "$launcher" "$build" "$again_log" -R "$(ferro_exact_test_regex "${not_started[@]}")" || again_rc=$?
        [ "$again_rc" = 0 ] || mapfile -t twice < <(ferro_tests_not_started "$again_log" "$last")
        # Only the tests that did not start failed the first run: their second start decides.
        [ -n "$others" ] || rc=$again_rc
        logs+=("$again_log")
    fi

    local timed_out failed_then_hung
    timed_out=$(ferro_tests_timed_out "${logs[@]}" | paste -sd ' ' -)
    failed_then_hung=$(ferro_tests_failed_then_hung "${logs[@]}" | paste -sd ' ' -)
    if [ -n "$timed_out" ]; then
        ferro_log "run again after a timeout (a second timeout is a failure above): $timed_out"
    else
        ferro_log "no test was run again after a timeout"
    fi
    if [ ${#not_started[@]} -gt 0 ]; then
        ferro_log "started again after printing nothing (a failure the second time is a failure above): ${not_started[*]}"
    else
        ferro_log "no test was started again"
    fi
    if [ ${#twice[@]} -gt 0 ]; then
        ferro_log "FAILED to start twice: ${twice[*]}"
    fi
    if [ -n "$failed_then_hung" ]; then
        ferro_log "FAILED before they hung, whatever their second run did: $failed_then_hung"
        [ "$rc" != 0 ] || rc=1
    fi
    return $rc
}
