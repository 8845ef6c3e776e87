# The desktop captured on the command line, and by the hot key while a Wine window has the focus,
# equals the screen as the X server shows it.
source "$(dirname "$0")/lib.sh"

start_display
ctrl_shift_f12=24699
start_morvane "UseHotkey4=1" "CaptureKey4=$ctrl_shift_f12"
wine "$MORVANE_TARGET_WINDOW" >/dev/null 2>&1 &
started+=($!)
poll_until "the target window" xdotool search --onlyvisible --name "Morvane target"

written=$(capture_command 4)
import -window root "$work/screen.png"
same_picture "$(unix_path "$written")" "$work/screen.png" || {
  echo "the command-line capture differs from the screen" >&2
  exit 1
}

xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "Morvane target")"
xdotool key ctrl+shift+F12
poll_until "the hot key's capture" test -e "$work/app/00001.bmp"
import -window root "$work/screen.png"
poll_until "the whole capture file" same_picture "$work/app/00001.bmp" "$work/screen.png"
