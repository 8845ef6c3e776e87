# The hidden mouse-click capture: with JournalHook off, each release of the button MouseCapture
# chooses captures once, over another program's window, and that window still gets its click;
# other buttons and the wheel never capture. With JournalHook missing or on, clicks never capture.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

open_target_window --geometry 400x300+200+150 --colour 3366cc --title "クリック先"
target=$window_id
target_output=$window_output
xdotool windowactivate --sync "$target"
xdotool mousemove --sync --window "$target" 200 150
read -r left right top bottom < <(frame_extents "$target")
readonly window_size="$((400 + left + right)) $((300 + top + bottom))"

releases_in_target() {
  grep -cx "released $1" "$target_output" || true
}

has_releases_at_least() {
  [ "$(releases_in_target "$1")" -ge "$2" ]
}

# click_target BUTTON [COUNT]: COUNT clicks (a double-click with 2) over the target window, each
# reaching it.
click_target() {
  local before
  before=$(releases_in_target "$1")
  xdotool click --repeat "${2:-1}" "$1"
  poll_until "button $1 released in the window" has_releases_at_least "$1" $((before + ${2:-1}))
}

# desktop_key_captures NUMBER: the desktop key, pressed after the clicks so that its capture
# comes after theirs, is capture NUMBER (counted from 0).
desktop_key_captures() {
  press ctrl+shift+F9
  wait_for_capture_count $(($1 + 1))
  expect_equal "capture $1: the desktop" "1920 1080" \
    "$(image_size "$morvane_dir/$(printf 'shot%05d.bmp' "$1")")"
}

# The standard capture takes the window, the fourth hot key the desktop.
settings=("MouseCapture=2" "ActiveWindow=1" "SaveFile=shot" "PRIORITY=1" "UseHotkey1=0"
  "UseHotkey4=1" "CaptureKey4=$ctrl_shift_f9")

for journal in "" "JournalHook=1"; do
  start_morvane "${settings[@]}" $journal
  click_target 3
  desktop_key_captures 0
  stop_morvane
  rm "$morvane_dir"/*.bmp
done

start_morvane "${settings[@]}" "JournalHook=0"
click_target 3
wait_for_capture_count 1
expect_equal "capture on the right button" "$window_size" "$(image_size "$morvane_dir/shot00000.bmp")"
click_target 1
click_target 4
click_target 5
desktop_key_captures 1
click_target 3 2
wait_for_capture_count 4
desktop_key_captures 4
