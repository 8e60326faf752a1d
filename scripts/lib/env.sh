# Common environment of the project's scripts: where the caches, the Wine prefix and the build live.
# Sourced by scripts/* and by cmake/wine-run.sh; every value can be overridden from the environment.
FERRO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
FERRO_CACHE=${FERRO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ferroglint}
FERRO_BUILD_DIR=${FERRO_BUILD_DIR:-$FERRO_ROOT/build}
FERRO_PUGIXML_VERSION=1.13
FERRO_PUGIXML_DIR=$FERRO_CACHE/pugixml-$FERRO_PUGIXML_VERSION
# One Wine prefix per checkout, so two clones never share registrations or a simulated keyboard.
if [ -z "${WINEPREFIX:-}" ]; then
    WINEPREFIX=$FERRO_CACHE/wine-$(printf %s "$FERRO_ROOT" | sha1sum | cut -c1-10)
fi
export FERRO_ROOT FERRO_CACHE FERRO_BUILD_DIR FERRO_PUGIXML_DIR WINEPREFIX
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko install prompts.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINESERVER=/usr/lib/wine/wineserver

ferro_log() { printf '== %s\n' "$*" >&2; }

# A persistent wineserver must not inherit our stdout/stderr: a reader of a pipe would never see EOF.
ferro_start_wineserver() {
    # Exits non-zero when this prefix's server already runs, which is fine.
    "$WINESERVER" -p </dev/null >/dev/null 2>&1 || true
    wine wineboot </dev/null >/dev/null 2>&1
}

ferro_stop_wineserver() {
    "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
    "$WINESERVER" -w </dev/null >/dev/null 2>&1 || true
}

# Registers this build's simulated middleware in the prefix; fails when it is not built.
ferro_register_simulator() {
    local sim=$FERRO_BUILD_DIR/sim
    [ -f "$sim/VmMwSim.exe" ] && [ -f "$sim/VmMwApiPS.dll" ] || return 1
    wine "$sim/VmMwSim.exe" /RegServer </dev/null
    wine regsvr32 /s "$sim/VmMwApiPS.dll" </dev/null
}

# Runs a command on a fresh virtual display (24-bit: the skins need true colour), with a window
# manager and a wineserver of that display (scripts/lib/xsession.sh).
ferro_under_xvfb() {
    xvfb-run -a -s "-screen 0 1024x768x24" "$FERRO_ROOT/scripts/lib/xsession.sh" "$@"
}
