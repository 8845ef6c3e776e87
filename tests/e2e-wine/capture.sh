# The desktop captured on the command line, and by the hot key while a Wine window has the focus,
# equals the screen as the X server shows it.
source "$(dirname "$0")/lib.sh"

start_display
ctrl_shift_f12=24699
start_morvane "UseHotkey4=1" "CaptureKey4=$ctrl_shift_f12"
wine "$MORVANE_TARGET_WINDOW" >/dev/null 2>&1 &
started+=($!)
poll_until "the target window" target_is_painted
# An answer says that the running copy has started, its hot keys registered.
poll_until "the running copy" capture_command 4
poll_until "a still screen" screen_is_still

written=$(capture_command 4)
import -window root "$work/screen.png"
same_picture "$(unix_path "$written")" "$work/screen.png" || {
  echo "the command-line capture differs from the screen" >&2
  exit 1
}

xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "Morvane target")"
poll_until "a still screen" screen_is_still
xdotool key ctrl+shift+F12
poll_until "the hot key's capture" test -e "$work/app/00002.bmp"
import -window root "$work/screen.png"
poll_until "the whole capture file" same_picture "$work/app/00002.bmp" "$work/screen.png"

# The client area of the window in front: the target's 300 x 200 at (100, 100).
written=$(capture_command 2)
import -window root -crop 300x200+100+100 +repage "$work/client.png"
same_picture "$(unix_path "$written")" "$work/client.png" || {
  echo "the client-area capture differs from the window's client area" >&2
  exit 1
}
