# On KWin a hot key changed in the settings dialog is held under our component as soon as OK
# closes the dialog, and its typed key takes a picture at once; the old key is given up.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$(dirname "$0")/kwin.bash"

# first_slot_key: the key codes the shortcut service holds for the first slot.
first_slot_key() {
  gdbus call --session --dest org.kde.kglobalaccel --object-path /kglobalaccel \
    --method org.kde.KGlobalAccel.shortcut "['morvane', 'capture-18801', '', '']"
}

launch_morvane "CaptureKey=$ctrl_shift_f12" "SaveFile=shot"
poll_until "the first slot's key held" holds_actions 1

# With no tray, a second start opens the dialog of the copy running (and ends, saying that the
# program runs); the dialog takes the keys away.
start_background "$e2e_work/second.out" "$morvane_dir/morvane"
# The request reaches the running copy only once the second has started, and the dialog's window
# comes up some seconds after it took the keys away: slow under load on KWin.
poll_for 60 holds_actions 0 || fail "the keys were not given up while the dialog is open"
poll_for 60 is_kwin_active "Morvane - Setup" || fail "the settings dialog did not come up"
# The hot-key box takes every combination, so Tab leaves it; on the second page the OK button
# follows the last control.
type_keys alt+h ctrl+shift+F11 Tab ctrl+Tab alt+e Tab space
poll_until "the dialog closed on OK" not is_kwin_active "Morvane - Setup"

poll_until "the new key held" holds_actions 1
# Ctrl+Shift+F11 in the service's key codes.
expect_equal "the key held" "([$((0x04000000 | 0x02000000 | 0x0100003a))],)" "$(first_slot_key)"
expect_equal "the key in the settings" "$ctrl_shift_f11" \
  "$(sed -n 's/^CaptureKey=\(.*\)\r$/\1/p' "$morvane_dir/morvane.ini")"
type_keys ctrl+shift+F11
wait_for_capture_count 1
