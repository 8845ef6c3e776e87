# A double-click on the tray icon captures the window the user worked in, as the first hot key
# would: here its client area.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

open_target_window --geometry 400x300+300+300 --colour 20A040 --title "Behind"
open_target_window --geometry 240x160+360+340 --colour C03060 --title "Editor"
front=$window_id
wait_until_active "$front"

start_morvane "ClientOnly=1" "ActiveWindow=1" "SaveFile=dbl" "PRIORITY=1"
xdotool mousemove --window "$tray_icon" 5 5 click --repeat 2 --delay 80 1
wait_for_capture_count 1
expect_equal "captured size" "240 160" "$(image_size "$morvane_dir/dbl00000.bmp")"
expect_equal "captured colour" "C03060" "$(pixel_of "$morvane_dir/dbl00000.bmp" 120 80)"
is_active_window "$front" || fail "the editor is not in front after the capture"
