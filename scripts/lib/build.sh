# Configures the tree and builds it, or only the given targets, into $FERRO_BUILD_DIR. Sourced after
# env.sh.
ferro_jobs() {
    # Developers share machines; CI has the machine to itself.
    if [ -n "${FERRO_JOBS:-}" ]; then echo "$FERRO_JOBS"
    elif [ "${CI:-}" = true ]; then nproc
    else n=$(nproc); echo $(( n < 4 ? n : 4 )); fi
}

ferro_build() {
    ferro_log "configuring $FERRO_BUILD_DIR"
    cmake -S "$FERRO_ROOT" -B "$FERRO_BUILD_DIR" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$FERRO_ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DFERRO_PUGIXML_DIR="$FERRO_PUGIXML_DIR" >/dev/null
    ferro_log "building ${*:-everything} with $(ferro_jobs) jobs"
    cmake --build "$FERRO_BUILD_DIR" -j "$(ferro_jobs)" ${1:+--target "$@"}
}
