# On GNOME Shell our extension holds the four hot keys: each press writes its capture, the
# pictures equal the shell's own picture of the same area (the rectangles the shell reports for
# a window), and the keys are free again once the program has ended.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$(dirname "$0")/gnome.bash"

open_gnome_window "e2e target" 3366cc 400 300
launch_morvane "CaptureKey=$ctrl_shift_f12" "SaveFile=shot" "UseHotkey2=1" \
  "CaptureKey2=$ctrl_shift_f11" "UseHotkey3=1" "CaptureKey3=$ctrl_shift_f10" "UseHotkey4=1" \
  "CaptureKey4=$ctrl_shift_f9"
poll_until "four keys grabbed" has_asked_shell 4 GrabAccelerator

press_on_gnome Control_L Shift_L F12
wait_for_capture_count 1
expect_desktop_as_shell_shows_it "$morvane_dir/shot00000.bmp"

press_on_gnome Control_L Shift_L F11
wait_for_capture_count 2
shell_picture "$e2e_work/client.png" "$(rect_of client)"
expect_same_pixels "client-area capture" "$morvane_dir/shot00001.bmp" "$e2e_work/client.png"
expect_equal "client area size" "400 300" "$(image_size "$morvane_dir/shot00001.bmp")"

press_on_gnome Control_L Shift_L F10
wait_for_capture_count 3
shell_picture "$e2e_work/window.png" "$(rect_of frame)"
expect_same_pixels "window capture" "$morvane_dir/shot00002.bmp" "$e2e_work/window.png"
# Without the cursor the shell draws each area alone rather than the whole stage.
has_asked_shell 3 ScreenshotArea || fail "the areas were not asked of the shell alone"

press_on_gnome Control_L Shift_L F9
wait_for_capture_count 4
expect_equal "desktop size" "1920 1080" "$(image_size "$morvane_dir/shot00003.bmp")"

kill -TERM "$morvane_pid"
wait "$morvane_pid" || true
for accelerator in F12 F11 F10 F9; do
  holds_accelerator "<Control><Shift>$accelerator" &&
    fail "<Control><Shift>$accelerator is still held after the program ended"
done

# Only our program is served.
gdbus call --session --dest org.morvane.Shell --object-path /org/morvane/Shell \
  --method org.morvane.Shell.Windows >/dev/null 2>&1 && fail "another program was answered"
true
