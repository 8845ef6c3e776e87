# The settings dialog of the real program: the tray menu opens it and takes the hot keys away, OK
# writes every setting in order and grabs the keys again, Cancel puts every control back and
# leaves the settings file alone.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

# The keys of a new section, in the order the program adds them.
readonly all_keys="MorvaneSetupTop MorvaneSetupLeft CaptureKey SaveFolder ClientName IncludeCursor
TrueColor ActiveWindow Sepia SaveFile ClipSave ClientOnly GraphicFileFormat UseHotkey1
ViewModesMenu ShellExec AutoEndTime PNGCompLevel NameRule UseHotkey4 UseHotkey3 UseHotkey2
CaptureKey4 CaptureKey3 CaptureKey2 cbProgressive sbCompress DisplayWarning NotCaptureTitle
SoundMode SoundFile PRIORITY MouseCapture"

ini_keys() {
  awk -F= '/=/ {print $1}' "$morvane_dir/morvane.ini" | paste -sd ' '
}

ini_value() {
  sed -n "s/^$1=\(.*\)\r\$/\1/p" "$morvane_dir/morvane.ini"
}

start_morvane "CaptureKey=$ctrl_shift_f12"
poll_until "the first hot key" holds_combination "$ctrl_shift_f12"

open_dialog
poll_until "the hot keys to be given up while the dialog is open" not holds_combination \
  "$ctrl_shift_f12"
# The first page: a new hot key and a file name; the second: a JPEG quality typed beyond its range.
# A hot-key box takes every combination, so Tab leaves it before the next accelerator.
xdotool key alt+h key ctrl+shift+F11 key Tab
xdotool key alt+n type shot
xdotool key ctrl+Tab key alt+j key Tab type 150
press_ok

# The key the file held before stays in its place; the others follow in their order.
expect_equal "keys written" "CaptureKey $(echo $all_keys | sed 's/ CaptureKey / /')" "$(ini_keys)"
expect_equal "hot key" "$ctrl_shift_f11" "$(ini_value CaptureKey)"
expect_equal "file name" shot "$(ini_value SaveFile)"
expect_equal "JPEG quality" 100 "$(ini_value sbCompress)"
poll_until "the new hot key" holds_combination "$ctrl_shift_f11"
holds_combination "$ctrl_shift_f12" && fail "the old hot key is still held"

# Cancel: the file stays as it is, and the dialog shows the settings of before.
cp "$morvane_dir/morvane.ini" "$e2e_work/saved.ini"
open_dialog
poll_until "the hot keys to be given up again" not holds_combination "$ctrl_shift_f11"
# The dialog opens on the page last used, the second; back to the first.
xdotool key alt+e key ctrl+shift+Tab
xdotool key alt+h key ctrl+alt+a key Tab
xdotool key alt+n type other
xdotool key ctrl+Tab key alt+j key space key Tab type 7
press_cancel
cmp -s "$morvane_dir/morvane.ini" "$e2e_work/saved.ini" || fail "Cancel changed the settings file"
poll_until "the hot key back after Cancel" holds_combination "$ctrl_shift_f11"
# OK writes what every control shows: the settings of before.
open_dialog
press_ok
cmp -s "$morvane_dir/morvane.ini" "$e2e_work/saved.ini" ||
  fail "controls not restored: $(diff "$e2e_work/saved.ini" "$morvane_dir/morvane.ini" | tr '\r\n' '  ')"

# Minimised by the system, the dialog leaves the taskbar and waits in the tray; the tray menu
# brings it back still open, with what was typed, and Cancel still returns to the settings of
# before.
in_client_list() {
  xprop -root _NET_CLIENT_LIST | grep -qw "$(printf '0x%x' "$1")"
}
open_dialog
poll_until "the dialog in the taskbar" in_client_list "$dialog"
xdotool key alt+e key ctrl+shift+Tab key alt+n type mini
xdotool windowminimize "$dialog"
poll_until "the minimised dialog to leave the taskbar" not in_client_list "$dialog"
open_tray_menu
xdotool key s
poll_until "the dialog back from the tray" dialog_shown
xdotool windowactivate --sync "$dialog"
wait_until_active "$dialog"
xdotool key alt+n key ctrl+Tab
press_cancel
cmp -s "$morvane_dir/morvane.ini" "$e2e_work/saved.ini" || fail "Cancel after the tray changed the settings file"
open_dialog
press_ok
expect_equal "file name after Cancel" shot "$(ini_value SaveFile)"
