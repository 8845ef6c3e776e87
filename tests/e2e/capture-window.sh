# Window and client-area shots of the active window have the sizes and the pixels that its
# frame extents predict, also when the window reaches past the screen's edges.
source "$(dirname "$0")/lib.sh"

# shoot_active_window NAME: compares the window and client-area shots of $window_id with the
# server's picture of the same places, clipped to the screen.
shoot_active_window() {
  local name=$1 x y left right top bottom
  wait_until_active "$window_id"
  read -r x y < <(window_client_origin "$window_id")
  read -r left right top bottom < <(frame_extents "$window_id")
  screenshot "$e2e_work/root.png"

  expect_equal "$name: client size" "$(clipped_size "$x" "$y" 400 300)" \
    "$(capture "$e2e_work/client.bmp" --active-window --client-area --no-cursor)"
  crop "$e2e_work/root.png" "$(clipped_geometry "$x" "$y" 400 300)" "$e2e_work/expected.png"
  expect_same_pixels "$name: client area" "$e2e_work/client.bmp" "$e2e_work/expected.png"

  local fx=$((x - left)) fy=$((y - top)) fw=$((400 + left + right)) fh=$((300 + top + bottom))
  expect_equal "$name: window size" "$(clipped_size $fx $fy $fw $fh)" \
    "$(capture "$e2e_work/window.bmp" --active-window --no-cursor)"
  crop "$e2e_work/root.png" "$(clipped_geometry $fx $fy $fw $fh)" "$e2e_work/expected.png"
  expect_same_pixels "$name: window" "$e2e_work/window.bmp" "$e2e_work/expected.png"
}

# clipped_geometry X Y W H: the rectangle cut to the 1920x1080 screen, as WxH+X+Y.
clipped_geometry() {
  local l=$(($1 < 0 ? 0 : $1)) t=$(($2 < 0 ? 0 : $2))
  local r=$(($1 + $3 > 1920 ? 1920 : $1 + $3)) b=$(($2 + $4 > 1080 ? 1080 : $2 + $4))
  echo "$((r - l))x$((b - t))+$l+$t"
}

clipped_size() {
  clipped_geometry "$@" | cut -d+ -f1
}

open_target_window --geometry 640x480+900+500 --colour 804020 --title below
open_target_window --geometry 400x300+100+200 --pattern --title "対象ウィンドウ"
shoot_active_window "on screen"

xdotool windowmove --sync "$window_id" -150 -40
shoot_active_window "past the top-left corner"

xdotool windowmove --sync "$window_id" 1700 900
shoot_active_window "past the bottom-right corner"

# A window that draws its own decoration paints its shadow band inside itself; both shots leave
# the band out, so they hold nothing but the window's own colour.
open_target_window --geometry 300x200+500+300 --colour 3366cc --band 10,20,5,30 \
  --band-colour ff00ff --title "影付き"
wait_until_active "$window_id"
read -r x y < <(window_client_origin "$window_id")
screenshot "$e2e_work/root.png"
crop "$e2e_work/root.png" "270x165+$((x + 10))+$((y + 5))" "$e2e_work/expected.png"
for kind in window client; do
  options=(--active-window --no-cursor)
  [ "$kind" = client ] && options+=(--client-area)
  expect_equal "self-decorated $kind size" 270x165 "$(capture "$e2e_work/$kind.bmp" "${options[@]}")"
  expect_same_pixels "self-decorated $kind" "$e2e_work/$kind.bmp" "$e2e_work/expected.png"
  for corner in "0 0" "269 164"; do
    expect_equal "self-decorated $kind at $corner" 3366CC "$(pixel_of "$e2e_work/$kind.bmp" $corner)"
  done
done
