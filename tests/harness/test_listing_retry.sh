#!/bin/bash
# cmake/wine-run.sh's listing of a test program's tests: a start that prints nothing, whatever its
# exit code, is tried again; a program that never prints fails the listing instead of giving none.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A stand-in for wine: silent (exit 0) on its first "silent" starts, then the listing.
cat >"$work/wine" <<'WINE'
#!/bin/bash
count=$(($(cat "$STAND_IN_DIR/starts" 2>/dev/null || echo 0) + 1))
echo "$count" >"$STAND_IN_DIR/starts"
[ "$count" -le "$SILENT_STARTS" ] && exit 0
printf 'Suite.\n  Case\n'
WINE
chmod +x "$work/wine"
failed=0
check() {
    local what=$1 silent=$2 expect_rc=$3 expect_out=$4
    rm -f "$work/starts"
    out=$(PATH="$work:$PATH" STAND_IN_DIR=$work SILENT_STARTS=$silent \
        bash "$root/cmake/wine-run.sh" Program.exe --gtest_list_tests 2>/dev/null)
    rc=$?
    if [ "$rc" != "$expect_rc" ] || [ "$out" != "$expect_out" ]; then
        echo "FAILED: $what: exit $rc, output '$out'"
        failed=1
    fi
}
check "listed at once" 0 0 $'Suite.\n  Case'
check "silent once, then listed" 1 0 $'Suite.\n  Case'
check "silent twice, then listed" 2 0 $'Suite.\n  Case'
check "never lists" 9 1 ""
exit $failed
