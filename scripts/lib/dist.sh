# Lays out the program folder from the build's. Sourced after env.sh.

# ferro_lay_out_dist BUILT DIST: brings the program folder DIST up to date with the build's program
# folder BUILT, in place. The build's files are copied over; a file that an earlier layout copied
# and the build no longer makes is removed; everything else stays: what the programs and the user
# put there (exports in save/, anything not from the build). save/ is the programs' and the user's
# alone: the build makes it empty, and what a program run from the build's folder wrote there is
# not carried over. The list of the build's files is kept in DIST/.build-files for the next layout.
ferro_lay_out_dist() {
    local built=$1 dist=$2
    local list=$dist/.build-files files
    files=$(cd "$built" && find . ! -type d ! -path './save/*' | LC_ALL=C sort)
    mkdir -p "$dist"
    if [ -f "$list" ]; then
        LC_ALL=C comm -23 "$list" <(printf '%s\n' "$files") | while IFS= read -r gone; do
            rm -f "$dist/$gone"
        done
    fi
    # A new file for each, so that a program still running from the folder keeps the one it mapped.
    if [ -n "$files" ]; then
        (cd "$built" && printf '%s\n' "$files" | xargs -d '\n' cp -a --parents --remove-destination -t "$dist")
    fi
    printf '%s\n' "$files" >"$list"
    # The folders the programs read from and write to, even where the build put nothing.
    local folder
    for folder in xml lang bin skins fonts save Manuals; do
        mkdir -p "$dist/$folder"
    done
}
