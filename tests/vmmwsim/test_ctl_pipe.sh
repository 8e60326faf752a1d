#!/bin/bash
# scripts/vmmwctl with both its streams piped into a reader, while no server runs: the reader sees
# the end of the output when the tool ends, not when the server that COM started for it ends.
#   test_ctl_pipe.sh <checkout> <VmMwSimTestServer.exe> <unheld runner>
set -euo pipefail
root=$1 testServer=$2 unheld=$3
server_runs() { pgrep -f 'VmMwSim\.exe -Embedding' >/dev/null; }

# The server that the tests share is stopped for this test and started again after it.
wine "$testServer" stop </dev/null >/dev/null 2>&1
restart() { sh "$unheld" wine "$testServer" start >/dev/null 2>&1; }
trap restart EXIT
for _ in $(seq 100); do server_runs || break; sleep 0.1; done

output=$("$root/scripts/vmmwctl" status 2>&1 | cat)
if ! server_runs; then
    echo "FAIL: the output ended only with the server the tool started" >&2
    exit 1
fi
case $output in
*"keyboard Velmo Ferroglint Keyboard"*) ;;
*) echo "FAIL: no status in: $output" >&2; exit 1 ;;
esac
echo "ok"
