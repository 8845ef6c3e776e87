# A key the desktop's own configuration binds stays the desktop's: the program does not take it
# over, the desktop's command still runs on the press, no capture is made, and the program's other
# keys work. Reloading the configuration drops bindings made at run time: the program makes its
# own again, but for a key the reloaded configuration has taken.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$(dirname "$0")/sway.bash"

# desktop_binds COMBO FILE: the configuration, reloaded, binds COMBO to making FILE.
desktop_binds() {
  echo "bindsym $1 exec touch $2" >>"$SWAY_SESSION_CONFIG"
  swaymsg -t command reload >/dev/null
  poll_until "the configuration reloaded" sway_config_has "$2"
}
sway_config_has() { swaymsg -t get_config | jq -r .config | grep -qF "$1"; }

desktop_binds Ctrl+Shift+F11 "$e2e_work/desktop-key"
# Slot 1 asks for the desktop's key; slots 3 and 4 for free ones.
start_morvane_on_sway "CaptureKey=$ctrl_shift_f11" "SaveFile=shot" "UseHotkey3=1" \
  "CaptureKey3=$ctrl_shift_f10" "UseHotkey4=1" "CaptureKey4=$ctrl_shift_f9" 2
expect_equal "the keys bound" "Ctrl+Shift+F10 Ctrl+Shift+F9" "$(bound_keys | xargs)"

press_on_sway ctrl shift F11
poll_until "the desktop's own command" test -e "$e2e_work/desktop-key"
press_on_sway ctrl shift F9
wait_for_capture_count 1
expect_equal "captures" "shot00000.bmp" "$(captures)"

desktop_binds Ctrl+Shift+F10 "$e2e_work/desktop-key-2"
keys_recorded_are() { [ "$(bound_keys | xargs)" = "$1" ]; }
poll_until "the program's keys bound again" keys_recorded_are Ctrl+Shift+F9
press_on_sway ctrl shift F10
poll_until "the desktop's command on the key it took" test -e "$e2e_work/desktop-key-2"
press_on_sway ctrl shift F9
wait_for_capture_count 2
expect_equal "captures" "shot00000.bmp shot00001.bmp" "$(captures | xargs)"
