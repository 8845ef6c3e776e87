# The hot keys capture while another program holds the keyboard, as an open menu does, and the
# picture shows that menu; each press captures once, whoever holds the keyboard. A press while
# the program's own menu is open belongs to that menu. A hot key may sit on a media key.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

readonly play_key=179  # the play/pause media key, no modifiers

open_target_window --geometry 400x300+200+150 --colour 3366cc --title "作業中"
target=$window_id
xdotool windowactivate --sync "$target"
read -r left right top bottom < <(frame_extents "$target")
readonly window_size="$((400 + left + right)) $((300 + top + bottom))"
start_morvane "CaptureKey=$play_key" "SaveFile=shot" "PRIORITY=1" \
  "UseHotkey3=1" "CaptureKey3=$ctrl_shift_f10" "UseHotkey4=1" "CaptureKey4=$ctrl_shift_f9"

xdotool key XF86AudioPlay
wait_for_capture_count 1
expect_equal "capture on the media key" "1920 1080" "$(image_size "$morvane_dir/shot00000.bmp")"

# two_desktops_then_window FIRST: two presses of the desktop key, then one of the window key.
# Presses are served in order, so if a desktop press captured twice, the window would not be the
# third of the new captures.
two_desktops_then_window() {
  local first=$1
  press ctrl+shift+F9
  press ctrl+shift+F9
  press ctrl+shift+F10
  wait_for_capture_count $((first + 3))
  local third
  third=$(printf 'shot%05d.bmp' $((first + 2)))
  expect_equal "$third: the window" "$window_size" "$(image_size "$morvane_dir/$third")"
}

two_desktops_then_window 1

open_target_window --geometry 240x160+900+400 --colour ff8800 --menu
menu_pid=$last_pid
menu_output=$window_output
two_desktops_then_window 4
expect_equal "the open menu in the picture" FF8800 "$(pixel_of "$morvane_dir/shot00004.bmp" 1000 450)"
f9_keycode=$(xmodmap -pke | awk '$4 == "F9" && !found++ {print $2}')
expect_equal "presses the menu received" 2 "$(grep -cx "key $f9_keycode" "$menu_output")"
kill "$menu_pid"
poll_until "the menu to close" not kill -0 "$menu_pid"

# The program's own menu holds the keyboard: the desktop key is the menu's, the window key
# pressed after the menu closed is the next capture.
open_tray_menu
press ctrl+shift+F9
xdotool key Escape
poll_until "the tray menu to close" not shows_window NORMAL
press ctrl+shift+F10
wait_for_capture_count 8
expect_equal "the capture after the own menu" "$window_size" "$(image_size "$morvane_dir/shot00007.bmp")"
