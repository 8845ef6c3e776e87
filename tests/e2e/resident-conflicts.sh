# Two slots with one combination: only the lower fires. A combination another program holds
# stays silent and shows nothing, while the program's other keys go on working.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

open_target_window --geometry 300x200+300+300 --colour 20a040 --title target
xdotool windowactivate --sync "$window_id"

# Slot 1 (desktop) and slot 2 (client area) share Ctrl+Shift+F12.
start_morvane "CaptureKey=$ctrl_shift_f12" "UseHotkey2=1" "CaptureKey2=$ctrl_shift_f12" \
  "UseHotkey4=1" "CaptureKey4=$ctrl_shift_f9" "PRIORITY=1"
press ctrl+shift+F12
wait_for_capture_count 1
expect_equal "the lower slot took the desktop" "1920 1080" "$(image_size "$morvane_dir/00000.bmp")"
# Presses are handled in order: once the next capture is there, the first press made only one.
press ctrl+shift+F9
wait_for_capture_count 2
stop_morvane
rm -f "$morvane_dir"/*.bmp

# Another program holds Ctrl+Shift+F11 before we start.
start_background "$e2e_work/probe.out" "$MORVANE_TOOLS_DIR/hotkey-probe" 1=0x607A
poll_until "the other program's grab" grep -qx ready "$e2e_work/probe.out"
start_morvane "CaptureKey=$ctrl_shift_f11" "UseHotkey4=1" "CaptureKey4=$ctrl_shift_f9" "PRIORITY=1"
windows_before=$(morvane_windows NORMAL | wc -l)
press ctrl+shift+F11
poll_until "the press at the other program" grep -qx "pressed 1" "$e2e_work/probe.out"
press ctrl+shift+F9
wait_for_capture_count 1
expect_equal "captures" "00000.bmp" "$(captures)"
expect_equal "windows shown" "$windows_before" "$(morvane_windows NORMAL | wc -l)"
