#!/usr/bin/env bash
# One entry point for people and CI:
#   scripts/dev.sh run    install what is missing, build, open the editor on the demo game data
#   scripts/dev.sh test   install what is missing, build, run every test (sanitizer build too)
# Safe to run again: installs only missing packages and rebuilds incrementally.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

install_packages() {
    local wanted missing=()
    mapfile -t wanted < <(grep -v '^#' scripts/packages.txt | sed '/^$/d')
    for pkg in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure_build() {
    local dir=$1
    shift
    cmake -S "$top" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir"
}

case "${1:-}" in
run)
    install_packages
    configure_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    exec build/zorvex "${@:2}"
    ;;
test)
    install_packages
    configure_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVEX_WERROR=ON
    # Every test, GUI ones included, on one virtual display with Mesa's software OpenGL.
    (cd build && LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
        ctest --output-on-failure -j2)
    # The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
    configure_build build-asan -DCMAKE_BUILD_TYPE=Debug -DZORVEX_SANITIZE=ON -DZORVEX_GUI=OFF \
        -DZORVEX_BENCH=OFF -DZORVEX_WERROR=ON
    (cd build-asan && ctest --output-on-failure -j2 -L unit)
    ;;
*)
    echo "usage: scripts/dev.sh run|test" >&2
    exit 2
    ;;
esac
