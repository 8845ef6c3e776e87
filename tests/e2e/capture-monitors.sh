# With two monitors side by side and the right one primary, shots hold the primary monitor only
# and measure from its corner; a window wholly on the other monitor gives an empty shot.
source "$(dirname "$0")/lib.sh"

xrandr --setmonitor left 960/254x1080/286+0+0 none
xrandr --setmonitor '*right' 960/254x1080/286+960+0 none

open_target_window --geometry 400x300+1200+300 --pattern --title "on the primary monitor"
screenshot "$e2e_work/root.png"
expect_equal "desktop size" 960x1080 "$(capture "$e2e_work/desktop.bmp" --no-cursor)"
crop "$e2e_work/root.png" 960x1080+960+0 "$e2e_work/expected.png"
expect_same_pixels "desktop" "$e2e_work/desktop.bmp" "$e2e_work/expected.png"

wait_until_active "$window_id"
read -r x y < <(window_client_origin "$window_id")
expect_equal "client area on the primary monitor" 400x300 \
  "$(capture "$e2e_work/client.bmp" --active-window --client-area --no-cursor)"
crop "$e2e_work/root.png" "400x300+$x+$y" "$e2e_work/expected.png"
expect_same_pixels "client area on the primary monitor" "$e2e_work/client.bmp" "$e2e_work/expected.png"

open_target_window --geometry 400x300+100+200 --colour c02020 --title "on the other monitor"
wait_until_active "$window_id"
expect_equal "window on the other monitor" 0x0 \
  "$(capture "$e2e_work/window.bmp" --active-window --no-cursor)"
[ ! -s "$e2e_work/window.bmp" ] || fail "an empty shot wrote pixels"
