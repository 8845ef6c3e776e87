# On a desktop without a tray the program runs on, and its icon appears as soon as a tray host
# starts. SIGTERM ends it normally.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

kill "$MORVANE_TRAY_HOST_PID"
poll_until "the tray host to leave" not xdotool search --classname '^panel$'

launch_morvane "CaptureKey=$ctrl_shift_f12" "PRIORITY=1"
poll_until "the program's hot key" holds_combination "$ctrl_shift_f12"
# With no tray its hot keys work all the same.
press ctrl+shift+F12
wait_for_capture_count 1
tray_icon_embedded && fail "an icon embedded without a tray"

start_background "$e2e_work/trayer.out" trayer --edge top --align right --widthtype request \
  --height 24 --SetDockType true
poll_until "the icon in the new tray" tray_icon_embedded

kill -TERM "$morvane_pid"
wait "$morvane_pid" || fail "SIGTERM ended the program with status $?"
