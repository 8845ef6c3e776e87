# The settings dialog opened from the tray menu: a hot key and a file name changed through its
# controls; OK writes them into the settings file and the new key captures at once; Cancel leaves
# the file alone.
source "$(dirname "$0")/lib.sh"

ctrl_shift_f12=24699
ctrl_shift_f11=24698

ini_value() {
  sed -n "s/^$1=\(.*\)\r\$/\1/p" "$work/app/morvane.ini"
}

expect_equal() {
  [ "$2" = "$3" ] || {
    echo "$1: expected '$2', found '$3'" >&2
    exit 1
  }
}

# A tray host where the program's icon docks, as in a desktop's notification area.
start_tray() {
  trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 &
  started+=($!)
}

# The icon is Wine's window inside the tray host's panel; its id is in $tray_icon.
tray_icon_docked() {
  local panel
  panel=$(xdotool search --classname '^panel$' | head -n 1)
  [ -n "$panel" ] || return 1
  tray_icon=$(xwininfo -tree -id "$panel" | awk '/"explorer.exe"/ {print $1; exit}')
  [ -n "$tray_icon" ] && xwininfo -id "$tray_icon" | grep -q 'Map State: IsViewable'
}

menu_closed() {
  ! menu_shown
}

# A window of the program's other than the dialog: the menu.
menu_shown() {
  local window
  for window in $(xdotool search --onlyvisible --classname '^morvane.exe$' 2>/dev/null); do
    [ "$(xdotool getwindowname "$window")" != "Morvane - Setup" ] && return 0
  done
  return 1
}

# The dialog's Japanese texts need a font with their glyphs beside the system's message font.
link_japanese_fonts() {
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v Tahoma /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f >/dev/null 2>&1
}

dialog_window() {
  xdotool search --onlyvisible --name '^Morvane - Setup$' 2>/dev/null | head -n 1
}

dialog_shown() {
  [ -n "$(dialog_window)" ]
}

dialog_hidden() {
  ! dialog_shown
}

# The menu opens on the icon's right button; a click that opens nothing within a few seconds is
# repeated, as a user would. Fails when none opened the menu.
try_tray_menu() {
  local attempt
  for attempt in $(seq 1 5); do
    xdotool mousemove --window "$tray_icon" 5 5 click 3
    for _ in $(seq 1 30); do
      if menu_shown; then return 0; fi
      sleep 0.1
    done
  done
  return 1
}

open_tray_menu() {
  try_tray_menu || {
    echo "the tray menu did not open" >&2
    exit 1
  }
}

# The program with its settings, its icon docked and its messages served.
start_resident() {
  start_morvane "UseHotkey1=1" "CaptureKey=$ctrl_shift_f12"
  poll_until "the tray icon" tray_icon_docked
  # An answer says that the running copy serves its messages.
  poll_until "the running copy" capture_command 4
}

# The menu's item 取り込み設定(&S) is chosen by its letter.
open_dialog() {
  open_tray_menu
  xdotool key s
  poll_until "the settings dialog" dialog_shown
  # Without a window manager the X focus stays where it is.
  xdotool windowfocus --sync "$(dialog_window)"
}

# With the second page shown, its last control is the command box (E): Tab goes on to OK, and once
# more to Cancel.
press_ok() {
  xdotool key alt+e key Tab key space
  poll_until "the dialog to close on OK" dialog_hidden
}

press_cancel() {
  xdotool key alt+e key Tab key Tab key space
  poll_until "the dialog to close on Cancel" dialog_hidden
}

start_display
# The tray host is there before Wine's desktop starts, which otherwise keeps icons in a tray
# window of its own.
start_tray
poll_until "the tray host" xdotool search --classname '^panel$'
link_japanese_fonts
start_resident
# Now and then Wine's desktop never passes the docked icon's clicks on to any program (about one
# session in four on a loaded machine, whatever the program); the test then starts once more on
# a new display with a new Wine desktop. Twice in a row is Wine's fault, not the program's: the
# test is then skipped, saying so.
if ! try_tray_menu; then
  if [ -n "${MORVANE_TRAY_RETRY:-}" ]; then
    echo "skipped: Wine's desktop passed no click of the docked icon on, on two desktops" >&2
    exit 77
  fi
  echo "the tray menu did not open; once more on a new desktop" >&2
  finish
  trap - EXIT
  MORVANE_TRAY_RETRY=1 exec bash "$0"
fi
xdotool key Escape
poll_until "the menu to close" menu_closed
cp "$work/app/morvane.ini" "$work/saved.ini"

# Cancel: whatever the controls were given, the file stays as it is. Asked for again while open,
# the one dialog comes to the front.
open_dialog
open_dialog
expect_equal "dialogs shown" 1 "$(xdotool search --onlyvisible --name '^Morvane - Setup$' | wc -l)"
xdotool key alt+h key ctrl+alt+a key Tab
xdotool key alt+n type other
xdotool key ctrl+Tab
press_cancel
cmp -s "$work/app/morvane.ini" "$work/saved.ini" || {
  echo "Cancel changed the settings file" >&2
  exit 1
}

# OK: the dialog opens on the page last used, the second; back to the first. A hot-key box takes
# every combination, so Tab leaves it before the next mnemonic.
open_dialog
xdotool key ctrl+shift+Tab
xdotool key alt+h key ctrl+shift+F11 key Tab
xdotool key alt+n type shot
xdotool key ctrl+Tab
press_ok
expect_equal "hot key" "$ctrl_shift_f11" "$(ini_value CaptureKey)"
expect_equal "file name" shot "$(ini_value SaveFile)"

# The new key captures at once, while a window of Wine's has the focus. Started only now, since
# a new window takes the keyboard from the tray menu.
wine "$MORVANE_TARGET_WINDOW" >/dev/null 2>&1 &
started+=($!)
poll_until "the target window" target_is_painted
xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "Morvane target")"
xdotool key ctrl+shift+F11
poll_until "the new hot key's capture" test -e "$work/app/shot00000.bmp"
