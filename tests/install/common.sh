# What the install tests start with, sourced with their arguments BUILD_DIR FIXTURES_DIR:
# `build` and `fixtures` as absolute paths, the project's `version`, a `scratch` folder that
# is removed at the end, and `fail`.
set -euo pipefail
build=$(cd "$1" && pwd)
fixtures=$(cd "$2" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}
