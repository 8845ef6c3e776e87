# The tray menu's commands that start other programs, the version box, and undo of a capture that
# was deleted by hand.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

# Programs started by the menu record their arguments, one per line, in FILE.args.
recorder() {
  printf '#!/bin/sh\nfor word in "$@"; do printf "%%s\\n" "$word"; done >"%s.args"\n' "$1" >"$1"
  chmod +x "$1"
}
mkdir -p "$e2e_work/bin"
recorder "$e2e_work/bin/xdg-open"
recorder "$e2e_work/open folder"
export PATH="$e2e_work/bin:$PATH"

has_lines() { [ "$(wc -l <"$1" 2>/dev/null)" -eq "$2" ]; }

# The user's program gets its own words, then the folder as one argument, taken literally.
folder="$e2e_work/my shots \$(touch $e2e_work/ran); touch $e2e_work/ran"
start_morvane "ShellExec='$e2e_work/open folder' \"first word\" second" "SaveFolder=$folder" \
  "PRIORITY=1"
open_tray_menu
xdotool key o
poll_until "the folder program" test -s "$e2e_work/open folder.args"
expect_equal "its arguments" "first word|second|$folder" \
  "$(paste -sd '|' "$e2e_work/open folder.args")"
[ ! -e "$e2e_work/ran" ] || fail "a command inside the folder name was run"

# The manual beside the program and the home page go to the desktop's opener.
open_tray_menu
xdotool key c
poll_until "the manual to be opened" has_lines "$e2e_work/bin/xdg-open.args" 1
expect_equal "manual" "$morvane_dir/morvane.pdf" "$(cat "$e2e_work/bin/xdg-open.args")"
rm "$e2e_work/bin/xdg-open.args"
open_tray_menu
xdotool key w
poll_until "the home page to be opened" has_lines "$e2e_work/bin/xdg-open.args" 1
grep -qx 'https://[^ ]*' "$e2e_work/bin/xdg-open.args" || fail "home page: $(cat "$e2e_work/bin/xdg-open.args")"
rm "$e2e_work/bin/xdg-open.args"

# The version box opens and closes; its version line comes from the program file itself.
open_tray_menu
xdotool key a
poll_until "the version box" shows_window DIALOG
xdotool windowactivate --sync "$(morvane_windows DIALOG | head -n 1)" key Return
poll_until "the version box to close" not shows_window DIALOG
version=$(sed -n 's/^project(Morvane VERSION \([0-9.]*\).*/\1/p' "$MORVANE_SOURCE_DIR/CMakeLists.txt")
expect_equal "version line" "FileVersion : $version" \
  "$("$MORVANE_TOOLS_DIR/version-probe" "$morvane_dir/morvane" '\FileVersion')"
expect_equal "a file without version" "unidentified" \
  "$("$MORVANE_TOOLS_DIR/version-probe" "$e2e_work/bin/xdg-open" '\FileVersion')"
stop_morvane

# Without a program of the user's, the desktop opens the save folder.
start_morvane "CaptureKey=$ctrl_shift_f12" "SaveFile=shot" "PRIORITY=1"
open_tray_menu
xdotool key o
poll_until "the folder to be opened" has_lines "$e2e_work/bin/xdg-open.args" 1
expect_equal "folder" "$morvane_dir/" "$(cat "$e2e_work/bin/xdg-open.args")"

# Undo after the newest capture was deleted by hand does nothing and stays available.
press ctrl+shift+F12
wait_for_capture_count 1
press ctrl+shift+F12
wait_for_capture_count 2
rm "$morvane_dir/shot00001.bmp"
for attempt in 1 2; do
  open_tray_menu
  xdotool key u
  poll_until "undo ($attempt) to close the menu, as an enabled item does" not shows_window NORMAL
  expect_equal "what is left" "shot00000.bmp" "$(captures)"
done
