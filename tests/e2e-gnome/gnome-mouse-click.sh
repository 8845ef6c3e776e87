# On GNOME Shell the hidden mouse-click capture hears of button releases over other programs'
# windows through our extension: the right button captures the focused window, the left does not.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$(dirname "$0")/gnome.bash"

open_gnome_window "e2e target" 3366cc 400 300
launch_morvane "MouseCapture=2" "ActiveWindow=1" "SaveFile=shot" "PRIORITY=1" "UseHotkey1=0" \
  "JournalHook=0" "UseHotkey4=1" "CaptureKey4=$ctrl_shift_f9"
poll_until "button releases watched" has_asked_shell 1 WatchButtons
poll_until "the hot key grabbed" has_asked_shell 1 GrabAccelerator

press_on_gnome button3
wait_for_capture_count 1
read -r _ _ width height <<<"$(rect_of frame)"
expect_equal "capture on the right button" "$width $height" "$(image_size "$morvane_dir/shot00000.bmp")"

# The left button captures nothing: the desktop key's capture is the next one.
press_on_gnome button1
press_on_gnome Control_L Shift_L F9
wait_for_capture_count 2
expect_equal "the desktop key's capture" "1920 1080" "$(image_size "$morvane_dir/shot00001.bmp")"
