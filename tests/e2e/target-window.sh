# The target window shows exactly the pixels and the title it was given.
source "$(dirname "$0")/lib.sh"

open_target_window --geometry 400x300+100+200 --colour 3366cc --title "取り込み対象 target"
read -r x y < <(window_client_origin "$window_id")
screenshot "$e2e_work/solid.png"
expect_equal "solid colour at the window's first pixel" 3366CC "$(pixel_of "$e2e_work/solid.png" "$x" "$y")"
expect_equal "solid colour at the window's last pixel" 3366CC \
  "$(pixel_of "$e2e_work/solid.png" $((x + 399)) $((y + 299)))"
[ "$(pixel_of "$e2e_work/solid.png" $((x - 1)) "$y")" != 3366CC ] || fail "colour outside the window"
expect_equal "UTF-8 title" '_NET_WM_NAME(UTF8_STRING) = "取り込み対象 target"' \
  "$(xprop -id "$window_id" _NET_WM_NAME)"
expect_equal "window manager sees the title" "取り込み対象 target" "$(xdotool getwindowname "$window_id")"

# The pattern encodes each pixel's position inside the window: (300, 260) is red 300 mod 256,
# green 260 mod 256, blue 16 * 1 + 1.
open_target_window --geometry 320x280+700+300 --pattern --title pattern
read -r x y < <(window_client_origin "$window_id")
expect_equal "pattern pixel (300, 260)" 2C0411 "$(pixel_at $((x + 300)) $((y + 260)))"
