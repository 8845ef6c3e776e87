# With the cursor included, its pixels appear at the pointer position minus the hotspot, cut to
# the shot; without it, or with the pointer elsewhere, the shot is the server's picture alone.
source "$(dirname "$0")/lib.sh"

readonly hotspot_x=3 hotspot_y=2 size=8  # the target window's square cursor

open_target_window --geometry 400x300+300+200 --pattern --cursor ff00ff --title cursor
wait_until_active "$window_id"
read -r x y < <(window_client_origin "$window_id")

# with_cursor_at PX PY: the server's picture with the square cursor painted at pointer (PX, PY).
with_cursor_at() {
  local left=$(($1 - hotspot_x)) top=$(($2 - hotspot_y))
  convert "$e2e_work/root.png" +antialias -fill '#FF00FF' -stroke none \
    -draw "rectangle $left,$top $((left + size - 1)),$((top + size - 1))" "$e2e_work/painted.png"
}

px=$((x + 100)) py=$((y + 80))
xdotool mousemove --sync "$px" "$py"
screenshot "$e2e_work/root.png"
with_cursor_at "$px" "$py"

capture "$e2e_work/desktop.bmp" >/dev/null
expect_same_pixels "desktop with cursor" "$e2e_work/desktop.bmp" "$e2e_work/painted.png"
capture "$e2e_work/desktop.bmp" --no-cursor >/dev/null
expect_same_pixels "desktop without cursor" "$e2e_work/desktop.bmp" "$e2e_work/root.png"

# On the client area's corner the cursor reaches out of the client area and is cut there.
xdotool mousemove --sync "$x" "$y"
screenshot "$e2e_work/root.png"
with_cursor_at "$x" "$y"
capture "$e2e_work/client.bmp" --active-window --client-area >/dev/null
crop "$e2e_work/painted.png" "400x300+$x+$y" "$e2e_work/expected.png"
expect_same_pixels "client area with the cursor on its corner" "$e2e_work/client.bmp" \
  "$e2e_work/expected.png"

# The pointer outside the window: nothing of any cursor is in the window's shot.
xdotool mousemove --sync 1500 900
capture "$e2e_work/client.bmp" --active-window --client-area >/dev/null
crop "$e2e_work/root.png" "400x300+$x+$y" "$e2e_work/expected.png"
expect_same_pixels "client area with the pointer elsewhere" "$e2e_work/client.bmp" \
  "$e2e_work/expected.png"
