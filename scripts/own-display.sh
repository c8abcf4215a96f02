#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (Xvfb, which picks a free display number
# itself), started for the command and stopped after it; exits with the command's status.
# Tests that give real input (pointer, keys) can so run side by side: the input of one never
# reaches another's windows. ZORVEX_TEST_SCREEN gives the screen's size (default 1280x1024);
# with ZORVEX_TEST_WM=openbox that window manager runs on the display first.
#   scripts/own-display.sh COMMAND [ARG...]
set -uo pipefail

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorvex-display.XXXXXX")
server=""
manager=""
stop() {
    [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$scratch"
}
trap stop EXIT
trap 'exit 130' INT TERM

# Xvfb writes its display number to the pipe once it accepts clients.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 "${ZORVEX_TEST_SCREEN:-1280x1024}x24" -nolisten tcp 3>"$scratch/display" \
    </dev/null >"$scratch/server.log" 2>&1 &
server=$!
number=""
read -r number <"$scratch/display"
if [ -z "$number" ]; then
    echo "own-display.sh: the virtual X server did not start:" >&2
    cat "$scratch/server.log" >&2
    exit 1
fi

if [ "${ZORVEX_TEST_WM:-}" = openbox ]; then
    DISPLAY=:$number openbox --sm-disable </dev/null >"$scratch/manager.log" 2>&1 &
    manager=$!
    # The manager owns the screen once it has set its supporting window.
    for _ in $(seq 50); do
        DISPLAY=:$number xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
fi

DISPLAY=:$number "$@"
