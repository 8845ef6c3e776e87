#!/usr/bin/env bash
# SIGTERM while the error box of a failed start is open ends the program promptly and normally.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

# A folder where the settings file should be: loading the settings fails at start.
morvane_dir="$e2e_work/app"
mkdir -p "$morvane_dir/morvane.ini"
cp "$MORVANE_BIN" "$morvane_dir/morvane"
start_background "$e2e_work/morvane.out" "$morvane_dir/morvane"
morvane_pid=$last_pid
poll_until "the tray icon of Morvane" tray_icon_embedded
poll_until "the error box of the failed start" shows_window DIALOG

kill -TERM "$morvane_pid"
poll_for 10 not kill -0 "$morvane_pid" || fail "Morvane still runs 10 s after SIGTERM"
wait "$morvane_pid" && status=0 || status=$?
expect_equal "exit status" 0 "$status"
