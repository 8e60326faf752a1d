#!/bin/bash
# scripts/run's layout of the program folder (scripts/lib/dist.sh), from the build's program folder
# (the first argument): a second layout after a rebuild keeps the exports and whatever else the
# programs and the user put into the folder, and brings the build's files up to date.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/lib/env.sh"
. "$root/scripts/lib/dist.sh"
built=$1
[ -f "$built/FerroglintConfig.exe" ] || { echo "no program folder in $built"; exit 1; }

work=$(mktemp -d)
trap 'exec 3<&-; rm -rf "$work"' EXIT
dist=$work/dist
failures=0
expect() {
    if ! eval "$1"; then
        echo "FAILED: $2"
        failures=$((failures + 1))
    fi
}

ferro_lay_out_dist "$built" "$dist" || exit 1
expect 'cmp -s "$built/FerroglintConfig.exe" "$dist/FerroglintConfig.exe"' "the first layout copies the programs"
expect '[ -d "$dist/save" ]' "the first layout makes save/"

# What the programs and the user put there: exports and settings in save/, files of their own
# beside the build's.
printf '<profile name="Gaming"/>\n' >"$dist/save/Gaming.vmp"
printf '<macro name="Combo"/>\n' >"$dist/save/Combo.vmm"
printf '[SETTINGS]\nActiveProfileName=Gaming\n' >"$dist/save/Korin.vmc"
mkdir -p "$dist/save/old"
printf 'kept\n' >"$dist/save/old/Work.vmp"
printf 'notes\n' >"$dist/notes.txt"
printf '<ITEMLIST/>\n' >"$dist/xml/MyPage.xml"
cp -a "$dist/save" "$work/save-before"

# A rebuild: a page changed, a language file gone, a new picture; and what a program run from the
# build's folder wrote into its save/.
rebuilt=$work/rebuilt
cp -a "$built" "$rebuilt"
changed=xml/MainPage.xml
gone=$(cd "$rebuilt" && find lang -type f | head -n 1)
printf '<!-- rebuilt -->\n' >>"$rebuilt/$changed"
rm "$rebuilt/$gone"
printf 'new\n' >"$rebuilt/skins/new-picture.bmp"
mkdir -p "$rebuilt/save"
printf 'from a test run\n' >"$rebuilt/save/Korin.vmc"
printf 'from a test run\n' >"$rebuilt/save/Leaked.vmp"
# A program still running from the folder holds the page it read.
exec 3<"$dist/$changed"

ferro_lay_out_dist "$rebuilt" "$dist" || exit 1
expect 'diff -r "$work/save-before" "$dist/save" >/dev/null' "save/ is not as the programs and the user left it"
expect '[ "$(cat "$dist/notes.txt" 2>/dev/null)" = notes ] && [ -f "$dist/xml/MyPage.xml" ]' "the user's own files are kept"
expect 'cmp -s "$rebuilt/$changed" "$dist/$changed"' "the changed page is brought up to date"
expect '[ ! -e "$dist/$gone" ]' "the file the build no longer makes is removed"
expect '[ -f "$dist/skins/new-picture.bmp" ]' "the new file is added"
expect 'cmp -s "$built/$changed" /dev/fd/3' "the page a running program holds was changed under it"
expect 'cmp -s "$built/FerroglintTray.exe" "$dist/FerroglintTray.exe"' "the programs are there"

[ "$failures" = 0 ] && echo "the layout kept what it should"
exit $((failures > 0))
