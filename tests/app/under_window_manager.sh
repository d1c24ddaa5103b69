#!/usr/bin/env bash
# Runs a command on a virtual X screen of its own under a window manager
# (openbox), as the program meets a desktop: title bars and frames, and the
# window manager's own order of mapping, focus and stacking.
#
# Usage: tests/app/under_window_manager.sh [--tray] COMMAND [ARGS...]
# With --tray a desktop tray (trayer) runs beside the window manager.
set -euo pipefail

tray=""
if [ "${1:-}" = "--tray" ]; then
    tray=yes
    shift
fi

source "$(dirname "$(realpath "$0")")/../../tools/xvfb_window_manager.sh"
if [ -n "$tray" ]; then
    enter_virtual_screen 1280x1024 "$0" --tray "$@"
else
    enter_virtual_screen 1280x1024 "$0" "$@"
fi

log=$(mktemp)
tray_pid=""
trap 'stop_window_manager; [ -z "$tray_pid" ] || kill "$tray_pid" 2>/dev/null; rm -f "$log"' EXIT
start_window_manager "$log" || { cat "$log" >&2; exit 1; }
if [ -n "$tray" ]; then
    trayer --edge bottom --align right --widthtype request --height 32 --SetDockType true \
        > /dev/null 2>&1 &
    tray_pid=$!
    # The tray takes its selection as its window comes up.
    for _ in $(seq 1 50); do
        xdotool search --class trayer > /dev/null 2>&1 && break
        sleep 0.1
    done
fi
QT_QPA_PLATFORM=xcb "$@"
