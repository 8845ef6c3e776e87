# Helpers for end-to-end tests of the resident program; source after lib.sh.
#   start_morvane "KEY=VALUE..."    copies morvane into a private folder with a settings file of
#                                   these lines, starts it and waits until its icon is in the tray
#   $morvane_dir, $morvane_pid      the program's folder (captures go there) and process
#   $morvane_as_user                set to a user name to run the program as that user (as root)
#   $morvane_edit_ini               set to a command that is given the settings file to change
#                                   before the program starts

readonly ctrl_shift_f12=24699 ctrl_shift_f11=24698 ctrl_shift_f10=24697 ctrl_shift_f9=24696

# The program reads its settings beside its executable, so each test runs its own copy.
start_morvane() {
  launch_morvane "$@"
  poll_until "the tray icon of Morvane" tray_icon_embedded
  tray_icon_embedded
}

# launch_morvane "KEY=VALUE...": as start_morvane, without waiting for the tray.
launch_morvane() {
  morvane_dir="$e2e_work/app"
  mkdir -p "$morvane_dir"
  cp "$MORVANE_BIN" "$morvane_dir/morvane"
  local user=${morvane_as_user:-$(id -un)}
  printf '[%s]\r\n' "$user" >"$morvane_dir/morvane.ini"
  local line
  for line in "$@"; do printf '%s\r\n' "$line" >>"$morvane_dir/morvane.ini"; done
  if [ -n "${morvane_edit_ini:-}" ]; then "$morvane_edit_ini" "$morvane_dir/morvane.ini"; fi
  local as_user=()
  if [ -n "${morvane_as_user:-}" ]; then
    chmod 755 "$e2e_work"
    chown -R "$user" "$morvane_dir"
    as_user=(setpriv --reuid="$(id -u "$user")" --regid="$(id -g "$user")" --clear-groups
      --inh-caps=-all)
  fi
  start_background "$e2e_work/morvane.out" "${as_user[@]}" "$morvane_dir/morvane" 2>&1
  morvane_pid=$last_pid
}

# The icon's window lies inside the tray host's and is shown once it is embedded; its id is in
# $tray_icon.
tray_icon_embedded() {
  local tray
  tray=$(xdotool search --classname '^panel$' | head -n 1)
  [ -n "$tray" ] || return 1
  tray_icon=$(xwininfo -tree -id "$tray" | awk '/"morvane"/ {print $1; exit}')
  [ -n "$tray_icon" ] && xwininfo -id "$tray_icon" | grep -q 'Map State: IsViewable'
}

# morvane_windows TYPE: the ids of the program's visible windows whose window type is TYPE
# (TOOLTIP for a balloon, NORMAL for a menu or a message box).
morvane_windows() {
  local window
  for window in $(xdotool search --onlyvisible --classname '^morvane$' 2>/dev/null); do
    [ "$window" = "$((tray_icon))" ] && continue
    # The first type named is the window's own; the others are fallbacks.
    xprop -id "$window" _NET_WM_WINDOW_TYPE | grep -q "= _NET_WM_WINDOW_TYPE_$1\b" && echo "$window"
  done
}

shows_window() {
  [ -n "$(morvane_windows "$1")" ]
}

# open_tray_menu: right-clicks the icon and waits for the menu; its id is in $menu_window.
# The toolkit ignores the first right click after a menu was closed through the keyboard, as a
# user would notice and click again, so a click that opens nothing within a few seconds is
# repeated.
open_tray_menu() {
  local attempt
  for attempt in 1 2 3; do
    xdotool mousemove --window "$tray_icon" 5 5 click 3
    if poll_for 3 shows_window NORMAL; then
      menu_window=$(morvane_windows NORMAL | head -n 1)
      return
    fi
  done
  fail "the tray menu did not open"
}

window_height() {
  xwininfo -id "$1" | awk '/Height:/ {print $2}'
}

# holds_combination VALUE: the program has grabbed this hot-key value, so another client is
# refused it. That is the moment its keys work.
holds_combination() {
  "$MORVANE_TOOLS_DIR/hotkey-probe" --check "1=$1" | grep -qx "refused 1"
}

stop_morvane() {
  kill "$morvane_pid" 2>/dev/null || true
  wait "$morvane_pid" 2>/dev/null || true
}

# press KEYS: a key combination typed on the keyboard, as a user would.
press() {
  xdotool key --clearmodifiers "$1"
}

# captures: the image files in the program's folder, oldest name first.
captures() {
  (cd "$morvane_dir" && ls -1 | grep -E '\.(bmp|jpg|png|psd)$' || true)
}

# image_size FILE: "WIDTH HEIGHT".
image_size() {
  identify -format '%w %h' "$1"
}

has_capture_count() {
  [ "$(captures | wc -l)" -eq "$1" ]
}

wait_for_capture_count() {
  poll_until "$1 captures in $morvane_dir" has_capture_count "$1"
}

# morvane_handled_events: the program has handled every event sent to it so far: its main thread
# sleeps and none of its connections holds unread data. A hot-key press is then grabbed, or its
# grab request is with the X server ahead of any request sent after this.
morvane_handled_events() {
  [ "$(sed 's/.*) //' "/proc/$morvane_pid/task/$morvane_pid/stat" | cut -d' ' -f1)" = S ] || return 1
  ! ss -xp | awk -v me="pid=$morvane_pid," 'index($0, me) && $3 > 0 {unread = 1} END {exit !unread}'
}

# morvane_at_rest: as morvane_handled_events, and every other thread of the program sleeps too,
# so captures pressed so far are written (or have failed) and reported.
morvane_at_rest() {
  local task
  for task in /proc/"$morvane_pid"/task/*; do
    [ "$(sed 's/.*) //' "$task/stat" | cut -d' ' -f1)" = S ] || return 1
  done
  morvane_handled_events
}

# dialog_window: the id of the settings dialog while it is shown.
dialog_window() {
  xdotool search --onlyvisible --name '^Morvane - Setup$' 2>/dev/null | head -n 1
}

dialog_shown() {
  [ -n "$(dialog_window)" ]
}

# open_dialog: opens the settings dialog from the tray menu and makes it active; its id is in
# $dialog.
open_dialog() {
  open_tray_menu
  xdotool key s
  poll_until "the settings dialog" dialog_shown
  dialog=$(dialog_window)
  xdotool windowactivate --sync "$dialog"
  wait_until_active "$dialog"
}

# press_ok, press_cancel: with the dialog's second page shown, the buttons are reached from its
# last control: Tab goes to OK, and once more to Cancel.
press_ok() {
  xdotool key alt+e key Tab key space
  poll_until "the dialog to close on OK" not dialog_shown
}

press_cancel() {
  xdotool key alt+e key Tab key Tab key space
  poll_until "the dialog to close on Cancel" not dialog_shown
}
