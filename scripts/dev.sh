#!/usr/bin/env bash
# One entry point for people and CI:
#   scripts/dev.sh run    install what is missing, build, open the editor on the demo game data
#   scripts/dev.sh test   install what is missing, build, run every test (sanitizer build and
#                         fuzzers too), and print how long each phase took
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

# The program and the tests are built optimised (-O2, assertions off) and without debug
# information, which takes a third of the build's time; build a tree of your own with
# -DCMAKE_BUILD_TYPE=Debug to use a debugger.
release_build=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
    "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG")

configure_build() {
    local dir=$1
    shift
    cmake -S "$top" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir"
}

# Times of the test command's phases, printed at the end, also when a phase fails (set -e
# ends the script inside it).
phase_times=()
current_phase=""
phase() {
    current_phase=$1
    current_start=$SECONDS
    shift
    "$@"
    phase_times+=("$(printf '  %-36s %5d s' "$current_phase" $((SECONDS - current_start)))")
    current_phase=""
}
print_phase_times() {
    if [ -n "$current_phase" ]; then
        phase_times+=("$(printf '  %-36s %5d s (failed)' "$current_phase" \
            $((SECONDS - current_start)))")
    fi
    [ ${#phase_times[@]} -eq 0 ] && return 0
    echo "Time per phase:"
    printf '%s\n' "${phase_times[@]}"
    printf '  %-36s %5d s\n' "total" "$SECONDS"
}

# Runs libFuzzer target NAME of the sanitizer build for SECONDS from its committed seed corpus
# (tests/fuzz/corpus/NAME); new inputs go to a scratch copy, never into the repo. Its output
# goes to build-san/fuzz-NAME.log, its exit status to build-san/fuzz-NAME.status.
run_fuzzer() {
    local name=$1 seconds=$2 work=build-san/corpus-work/$1 status=0
    rm -rf "$work" && mkdir -p "$work"
    [ -d "tests/fuzz/corpus/$name" ] && cp -r "tests/fuzz/corpus/$name/." "$work/"
    "build-san/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=2048 \
        -print_final_stats=1 "$work" >"build-san/fuzz-$name.log" 2>&1 || status=$?
    echo "$status" >"build-san/fuzz-$name.status"
}

# Every fuzzer for a bounded time, as many at once as there are cores (each uses one).
run_fuzzers() {
    local seconds=${ZORVEX_FUZZ_SECONDS:-20} jobs fuzzer name names=() running=0 failed=0
    jobs=$(nproc)
    for fuzzer in build-san/tests/fuzz/fuzz_*; do
        [ -x "$fuzzer" ] && names+=("${fuzzer##*/fuzz_}")
    done
    echo "Fuzzing ${names[*]} for ${seconds}s each, $jobs at a time"
    for name in "${names[@]}"; do
        if [ "$running" -ge "$jobs" ]; then
            wait -n
            running=$((running - 1))
        fi
        run_fuzzer "$name" "$seconds" &
        running=$((running + 1))
    done
    wait
    for name in "${names[@]}"; do
        if [ "$(cat "build-san/fuzz-$name.status")" -ne 0 ]; then
            echo "Fuzzer $name failed:"
            tail -n 40 "build-san/fuzz-$name.log"
            failed=1
        else
            echo "$name:"
            tail -n 3 "build-san/fuzz-$name.log"
        fi
    done
    return "$failed"
}

# The GUI test files whose tests draw: the sanitizer build builds and runs only these.
drawing_tests="GlTextureTest;KeptFrameTest;OpenGLFontTest;OpenGLRendererTest;RenderCommandTest;RenderGoldenTest"

# Builds what the sanitizer phase and the fuzzers run, nothing else (no benchmarks, no desktop
# files, no GUI tests that do not draw).
build_sanitized() {
    local targets=(unit_tests gui_tests zorvex_data) source
    for source in tests/fuzz/fuzz_*.cpp; do
        source=${source##*/}
        targets+=("${source%.cpp}")
    done
    CC=clang CXX=clang++ cmake -S "$top" -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" -DZORVEX_SANITIZE=ON -DZORVEX_FUZZ=ON \
        -DZORVEX_BENCH=OFF "-DZORVEX_GUI_TESTS=$drawing_tests" >/dev/null
    cmake --build build-san --target "${targets[@]}"
}

# As many tests at once as twice the cores: the GUI tests, each on a display of its own, spend
# most of their time waiting for the toolkit.
test_jobs() {
    echo $(($(nproc) * 2))
}

run_tests() {
    # Every test, GUI ones included (the GUI tests choose Mesa's software OpenGL themselves and
    # start a display each), and the others that need a display on one virtual display. The
    # server must not reset when its last client leaves: a test starting at that moment could
    # not connect.
    (cd build && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure \
        -j"$(test_jobs)")
}

# The unit tests and the tests that draw again under AddressSanitizer and
# UndefinedBehaviorSanitizer (leaks of the toolkit and the OpenGL driver are not ours); the
# GUI tests once each, not again in one process.
run_sanitizer_tests() {
    (cd build-san && ctest --output-on-failure -j"$(nproc)" -L unit)
    (cd build-san && ASAN_OPTIONS=detect_leaks=0 \
        xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure \
        -j"$(test_jobs)" -L gui -E '^gui_tests_one_process')
}

case "${1:-}" in
run)
    install_packages
    configure_build build "${release_build[@]}"
    # The demo game directory the build draws; the settings can name a real one instead.
    exec build/zorvex --game-dir build/demo "${@:2}"
    ;;
test)
    trap print_phase_times EXIT
    phase "packages" install_packages
    phase "build (gcc)" configure_build build "${release_build[@]}" -DZORVEX_WERROR=ON
    # CI, as root on a machine of its own, also installs the Debian package and removes it.
    if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ]; then
        export ZORVEX_TEST_APT_INSTALL=1
    fi
    phase "tests" run_tests
    # One clang build serves the sanitizer tests and the fuzzers: everything with
    # AddressSanitizer and UndefinedBehaviorSanitizer and the fuzzers' coverage.
    phase "build (clang, sanitizers, fuzzers)" build_sanitized
    phase "tests under the sanitizers" run_sanitizer_tests
    phase "fuzzers" run_fuzzers
    ;;
*)
    echo "usage: scripts/dev.sh run|test" >&2
    exit 2
    ;;
esac
