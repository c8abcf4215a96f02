#!/usr/bin/env bash
# Builds the Debian package with CPack and checks what it holds; with ZORVEX_TEST_APT_INSTALL=1 (CI, as
# root) also installs it with apt-get, uses the installed program, and removes it again.
#   package_test.sh BUILD_DIR FIXTURES_DIR
source "$(dirname "$0")/common.sh"

(cd "$build" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1) ||
    { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/package/zorvex_"$version"_*.deb)

info=$(dpkg-deb --info "$deb")
echo "$info"
for field in "Package: zorvex" "Version: $version" "Maintainer: " "Description: "; do
    grep -q "^ $field" <<<"$info" || fail "the package has no '$field'"
done
# The dependencies come from the libraries the program links.
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
for library in libc6 libstdc++6 libwxgtk3.2-1 libwxgtk-gl3.2-1 libgl1; do
    tr ',|' '\n\n' <<<"$depends" | awk '{print $1}' | grep -qxF "$library" ||
        fail "Depends misses $library: $depends"
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in ./usr/bin/zorvex ./usr/share/zorvex/hudspecs/100.dat ./usr/share/zorvex/README.txt \
    ./usr/share/zorvex/images/background.jpg ./usr/share/applications/org.zorvex.Zorvex.desktop \
    ./usr/share/metainfo/org.zorvex.Zorvex.metainfo.xml \
    ./usr/share/icons/hicolor/48x48/apps/org.zorvex.Zorvex.png \
    ./usr/share/icons/hicolor/256x256/apps/org.zorvex.Zorvex.png \
    ./usr/share/icons/hicolor/scalable/apps/org.zorvex.Zorvex.svg ./usr/share/man/man1/zorvex.1; do
    grep -qxF "$file" <<<"$contents" || fail "the package misses $file"
done
! grep -v '^\./usr/' <<<"$contents" | grep -q . || fail "the package installs outside /usr"

[ "${ZORVEX_TEST_APT_INSTALL:-0}" = 1 ] || { echo "package built and inspected"; exit 0; }

! dpkg-query -W zorvex >/dev/null 2>&1 || fail "zorvex is installed already; remove it first"
apt_get() {
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -qq "$@" \
        >>"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; return 1; }
}
cp "$deb" "$scratch/zorvex.deb"
apt_get install "$scratch/zorvex.deb" || fail "apt-get install"
installed=$(dpkg-query -L zorvex)
remove() { apt_get remove zorvex; }
trap 'remove; rm -rf "$scratch"' EXIT

work=$scratch/work
mkdir -p "$work/home"
cd "$work"
[ "$(HOME=$work/home /usr/bin/zorvex --version)" = "zorvex $version" ] || fail "--version"
HOME=$work/home /usr/bin/zorvex check "$fixtures/writer/player.cfg" 2>check.err ||
    fail "check exited with $?"
grep -q "player.cfg:54:57: warning: Unknown command \`text'" check.err || fail "check printed: $(cat check.err)"
desktop-file-validate /usr/share/applications/org.zorvex.Zorvex.desktop || fail "desktop entry"
appstreamcli validate --no-net /usr/share/metainfo/org.zorvex.Zorvex.metainfo.xml ||
    fail "AppStream file"

trap 'rm -rf "$scratch"' EXIT
remove || fail "apt-get remove"
! dpkg-query -W -f='${Status}' zorvex 2>/dev/null | grep -q 'install ok installed' ||
    fail "zorvex is still installed"
while read -r path; do
    [ -d "$path" ] || [ ! -e "$path" ] || fail "$path is left after removal"
done <<<"$installed"
echo "package built, inspected, installed and removed"
