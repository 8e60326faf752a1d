#!/bin/bash
# Runs a Windows program of the build under Wine, in the checkout's prefix, without debug noise.
. "$(dirname "$0")/../scripts/lib/env.sh"
exec wine "$@"
