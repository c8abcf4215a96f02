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

# Builds the libFuzzer targets with clang and runs each for a bounded time from its committed
# seed corpus (tests/fuzz/corpus/NAME); new inputs go to a scratch copy, never into the repo.
run_fuzzers() {
    CC=clang CXX=clang++ configure_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVEX_FUZZ=ON
    local seconds=${ZORVEX_FUZZ_SECONDS:-60} fuzzer name work
    for fuzzer in build-fuzz/tests/fuzz/fuzz_*; do
        [ -x "$fuzzer" ] || continue
        name=${fuzzer##*/fuzz_}
        work=build-fuzz/corpus-work/$name
        rm -rf "$work" && mkdir -p "$work"
        [ -d "tests/fuzz/corpus/$name" ] && cp -r "tests/fuzz/corpus/$name/." "$work/"
        echo "Fuzzing $name for ${seconds}s"
        "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "$work" \
            >"build-fuzz/fuzz-$name.log" 2>&1 || { tail -n 40 "build-fuzz/fuzz-$name.log"; return 1; }
        tail -n 3 "build-fuzz/fuzz-$name.log"
    done
}

case "${1:-}" in
run)
    install_packages
    configure_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    # The demo game directory the build draws; the settings can name a real one instead.
    exec build/zorvex --game-dir build/demo "${@:2}"
    ;;
test)
    install_packages
    configure_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVEX_WERROR=ON
    # Every test, GUI ones included, on one virtual display (the GUI tests choose Mesa's
    # software OpenGL themselves). The server must not reset when its last client leaves: a
    # test starting at that moment could not connect.
    (cd build && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j2)
    # The unit tests and the tests that draw again under AddressSanitizer and
    # UndefinedBehaviorSanitizer (leaks of the toolkit and the OpenGL driver are not ours).
    configure_build build-asan -DCMAKE_BUILD_TYPE=Debug -DZORVEX_SANITIZE=ON \
        -DZORVEX_BENCH=OFF -DZORVEX_WERROR=ON
    (cd build-asan && ctest --output-on-failure -j2 -L unit)
    (cd build-asan && ASAN_OPTIONS=detect_leaks=0 \
        xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j2 \
        -R '(OpenGLRendererTest|OpenGLFontTest|RenderGolden|RenderCommandTest|GlTextureTest)\.')
    run_fuzzers
    ;;
*)
    echo "usage: scripts/dev.sh run|test" >&2
    exit 2
    ;;
esac
