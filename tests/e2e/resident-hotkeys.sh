# The resident program captures on its four hot keys: the desktop, the foreground window's client
# area, the whole window and the desktop again, under never-overwriting sequence names.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

open_target_window --geometry 400x300+200+150 --colour 3366cc --title "取り込み対象"
target=$window_id
xdotool windowactivate --sync "$target"
start_morvane "CaptureKey=$ctrl_shift_f12" "SaveFile=shot" "PRIORITY=1" \
  "UseHotkey2=1" "CaptureKey2=$ctrl_shift_f11" "UseHotkey3=1" "CaptureKey3=$ctrl_shift_f10" \
  "UseHotkey4=1" "CaptureKey4=$ctrl_shift_f9"

# The desktop capture is compared with a screenshot taken after it.
poll_until "the screen to come to rest" screen_at_rest
press ctrl+shift+F12
wait_for_capture_count 1
screenshot "$e2e_work/screen.png"
expect_same_pixels "desktop capture" "$morvane_dir/shot00000.bmp" "$e2e_work/screen.png"
press ctrl+shift+F12
wait_for_capture_count 2
expect_equal "second name" "shot00000.bmp shot00001.bmp" "$(captures | tr '\n' ' ' | sed 's/ $//')"

press ctrl+shift+F11
wait_for_capture_count 3
expect_equal "client area size" "400 300" "$(image_size "$morvane_dir/shot00002.bmp")"
expect_equal "client area colour" 3366CC "$(pixel_of "$morvane_dir/shot00002.bmp" 399 299)"

press ctrl+shift+F10
wait_for_capture_count 4
read -r left right top bottom < <(frame_extents "$target")
expect_equal "whole window size" "$((400 + left + right)) $((300 + top + bottom))" \
  "$(image_size "$morvane_dir/shot00003.bmp")"
expect_equal "client area inside the window" 3366CC "$(pixel_of "$morvane_dir/shot00003.bmp" "$left" "$top")"

press ctrl+shift+F9
wait_for_capture_count 5
expect_equal "desktop size" "1920 1080" "$(image_size "$morvane_dir/shot00004.bmp")"

# A file removed by hand frees its name for the next capture.
rm "$morvane_dir/shot00001.bmp"
press ctrl+shift+F12
poll_until "the freed name taken again" test -s "$morvane_dir/shot00001.bmp"
