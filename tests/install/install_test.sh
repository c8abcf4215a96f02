#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses the installed program as a player would:
# from another folder, with a fresh HOME, without the build folder's data.
#   install_test.sh BUILD_DIR FIXTURES_DIR
# Needs a display for `render` (ctest runs under xvfb-run).
source "$(dirname "$0")/common.sh"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/zorvex share/zorvex/hudspecs/100.dat share/zorvex/presets/1_status \
    share/zorvex/README.txt share/zorvex/images/background.jpg \
    share/applications/org.zorvex.Zorvex.desktop share/metainfo/org.zorvex.Zorvex.metainfo.xml \
    share/icons/hicolor/48x48/apps/org.zorvex.Zorvex.png \
    share/icons/hicolor/256x256/apps/org.zorvex.Zorvex.png \
    share/icons/hicolor/scalable/apps/org.zorvex.Zorvex.svg share/man/man1/zorvex.1; do
    [ -s "$prefix/$file" ] || fail "$file is not installed"
done
# Nothing of the build tree's own: no tests, no demo game, no cache.
[ ! -e "$prefix/share/zorvex/demo" ] || fail "the demo game directory is installed"
[ "$(find "$prefix" -type f -name '*.a' -o -type f -name '*_tests' | wc -l)" -eq 0 ] ||
    fail "libraries or tests are installed"

desktop-file-validate "$prefix/share/applications/org.zorvex.Zorvex.desktop" ||
    fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/org.zorvex.Zorvex.metainfo.xml" ||
    fail "appstreamcli validate"
grep -q '^\.SH OPTIONS' "$prefix/share/man/man1/zorvex.1" || fail "the manual page has no options"
grep -q 'strip\\-comments' "$prefix/share/man/man1/zorvex.1" ||
    fail "the manual page misses an option of --help"

# The player's folder: somewhere else, with a HOME of its own that asks for the cache.
work=$scratch/work
mkdir -p "$work/home/.zorvex"
printf 'cache_enable=1\n' >"$work/home/.zorvex/zorvex.conf"
cp "$fixtures/writer/player.cfg" "$work/"
cd "$work"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
zorvex=$prefix/bin/zorvex

[ "$("$zorvex" --version)" = "zorvex $version" ] || fail "--version says $("$zorvex" --version)"

# check and format without --catalog: the catalog comes from the prefix.
"$zorvex" check player.cfg 2>check.err || fail "check exited with $?"
grep -qx "player.cfg:54:57: warning: Unknown command \`text' in \`PostDecorate'; it is kept as written. \[unknown-command\]" check.err ||
    fail "check printed: $(cat check.err)"
"$zorvex" format player.cfg -o formatted.cfg 2>/dev/null || fail "format exited with $?"
# The first line says when and by which version the file was written.
tail -n +2 formatted.cfg | cmp - "$fixtures/writer/player.expected.cfg" ||
    fail "format wrote another file"

# render draws as the build's program does: same images, same catalog.
demo=$build/demo
"$zorvex" render --game-dir "$demo" "$demo/vrel/hud/demo_full.cfg" -o installed.png ||
    fail "render exited with $?"
mkdir -p "$work/build-home"
HOME=$work/build-home "$build/zorvex" render --game-dir "$demo" "$demo/vrel/hud/demo_full.cfg" \
    -o built.png || fail "render of the build's program exited with $?"
cmp installed.png built.png || fail "the installed program draws another picture"
# The cache goes to the user's folder: the prefix is not the user's to write.
ls "$HOME"/.zorvex/cache/*.dat >/dev/null 2>&1 || fail "no cache in $HOME/.zorvex/cache"
[ ! -e "$prefix/share/zorvex/cache" ] || fail "the cache went into the prefix"
echo "installed program works from $prefix"
