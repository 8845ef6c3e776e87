# An output plugged in while the program runs, and turned: the primary output follows the focused
# window onto it, and its pictures are what the compositor shows there, turned as the output is.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$(dirname "$0")/sway.bash"

start_morvane_on_sway "CaptureKey=$ctrl_shift_f12" "SaveFile=shot" "UseHotkey3=1" \
  "CaptureKey3=$ctrl_shift_f10" 2

swaymsg -t command create_output >/dev/null
swaymsg -t command "output HEADLESS-2 mode 800x600 position 1920 0 transform 90" >/dev/null
poll_until "the new output turned" output_rect_is HEADLESS-2 "1920 0 600 800"
swaymsg -t command "focus output HEADLESS-2" >/dev/null
# The title bar's text leaves no turn or mirror of the picture looking the same.
open_wayland_window "e2e turned" 20a040 300 200

press_on_sway ctrl shift F12
wait_for_capture_count 1
grim -o HEADLESS-2 "$e2e_work/output.png"
expect_same_pixels "the turned output" "$morvane_dir/shot00000.bmp" "$e2e_work/output.png"
expect_equal "the turned output's size" "600 800" "$(image_size "$morvane_dir/shot00000.bmp")"

press_on_sway ctrl shift F10
wait_for_capture_count 2
grim_area "$(node_rect "$window_con")" "$e2e_work/window.png"
expect_same_pixels "a window on the turned output" "$morvane_dir/shot00001.bmp" \
  "$e2e_work/window.png"

swaymsg -t command "output HEADLESS-2 transform flipped-270" >/dev/null
poll_until "the output mirrored" output_transform_is HEADLESS-2 flipped-270
press_on_sway ctrl shift F12
wait_for_capture_count 3
grim -o HEADLESS-2 "$e2e_work/output.png"
expect_same_pixels "the mirrored output" "$morvane_dir/shot00002.bmp" "$e2e_work/output.png"
