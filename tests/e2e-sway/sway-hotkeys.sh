# On sway the four hot keys are bound at run time: each press writes its capture, the pictures
# equal what the compositor itself shows of the same area, and nothing stays bound after exit.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$(dirname "$0")/sway.bash"

open_wayland_window "e2e target" 3366cc 400 300
start_morvane_on_sway "CaptureKey=$ctrl_shift_f12" "SaveFile=shot" "UseHotkey2=1" \
  "CaptureKey2=$ctrl_shift_f11" "UseHotkey3=1" "CaptureKey3=$ctrl_shift_f10" "UseHotkey4=1" \
  "CaptureKey4=$ctrl_shift_f9" 4

press_on_sway ctrl shift F12
wait_for_capture_count 1
grim_area "0 0 1920 1080" "$e2e_work/desktop.png"
expect_same_pixels "desktop capture" "$morvane_dir/shot00000.bmp" "$e2e_work/desktop.png"

press_on_sway ctrl shift F11
wait_for_capture_count 2
grim_area "$(node_client_rect "$window_con")" "$e2e_work/client.png"
expect_same_pixels "client-area capture" "$morvane_dir/shot00001.bmp" "$e2e_work/client.png"
expect_equal "client area size" "400 300" "$(image_size "$morvane_dir/shot00001.bmp")"

press_on_sway ctrl shift F10
wait_for_capture_count 3
grim_area "$(node_rect "$window_con")" "$e2e_work/window.png"
expect_same_pixels "window capture" "$morvane_dir/shot00002.bmp" "$e2e_work/window.png"

press_on_sway ctrl shift F9
wait_for_capture_count 4
expect_equal "desktop size" "1920 1080" "$(image_size "$morvane_dir/shot00003.bmp")"

kill -TERM "$morvane_pid"
wait "$morvane_pid" || true
for combo in Ctrl+Shift+F12 Ctrl+Shift+F11 Ctrl+Shift+F10 Ctrl+Shift+F9; do
  sway_binds "$combo" && fail "$combo is still bound after the program ended"
done
expect_equal "the record of bound keys" "" "$(bound_keys)"

# A copy killed outright leaves its bindings; the next start removes them before binding its own.
start_morvane_on_sway "CaptureKey=$ctrl_shift_f12" "SaveFile=shot" 1
kill -KILL "$morvane_pid"
wait "$morvane_pid" || true
launch_morvane "CaptureKey=$ctrl_shift_f11" "SaveFile=shot"
keys_recorded_are() { [ "$(bound_keys)" = "$1" ]; }
poll_until "the new copy's key recorded" keys_recorded_are Ctrl+Shift+F11
sway_binds Ctrl+Shift+F12 && fail "the killed copy's binding is still there"
sway_binds Ctrl+Shift+F11 || fail "the new copy's key is not bound"
