#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (Xvfb, which picks a free display number
# itself), started for the command and stopped after it; exits with the command's status.
# Tests that give real input (pointer, keys) can so run side by side: the input of one never
# reaches another's windows.
#   scripts/own-display.sh COMMAND [ARG...]
set -uo pipefail

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorvex-display.XXXXXX")
server=""
stop() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$scratch"
}
trap stop EXIT
trap 'exit 130' INT TERM

# Xvfb writes its display number to the pipe once it accepts clients.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" \
    </dev/null >"$scratch/server.log" 2>&1 &
server=$!
number=""
read -r number <"$scratch/display"
if [ -z "$number" ]; then
    echo "own-display.sh: the virtual X server did not start:" >&2
    cat "$scratch/server.log" >&2
    exit 1
fi

DISPLAY=:$number "$@"
