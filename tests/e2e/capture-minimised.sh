# A minimised foreground window is skipped: the shot takes the next visible window below it.
source "$(dirname "$0")/lib.sh"

open_target_window --geometry 500x400+200+150 --colour 3060a0 --title below
below=$window_id
open_target_window --geometry 300x200+300+250 --pattern --title minimised
wait_until_active "$window_id"
xdotool windowminimize --sync "$window_id"

read -r x y < <(window_client_origin "$below")
read -r left right top bottom < <(frame_extents "$below")
screenshot "$e2e_work/root.png"
expect_equal "window below" "$((500 + left + right))x$((400 + top + bottom))" \
  "$(capture "$e2e_work/window.bmp" --active-window --no-cursor --foreground "$window_id")"
crop "$e2e_work/root.png" "$((500 + left + right))x$((400 + top + bottom))+$((x - left))+$((y - top))" \
  "$e2e_work/expected.png"
expect_same_pixels "window below" "$e2e_work/window.bmp" "$e2e_work/expected.png"
