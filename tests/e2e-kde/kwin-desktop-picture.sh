# On KWin the desktop slot writes the screen exactly as KWin's own picture of the same moment
# shows it, from the command line and from its typed key, with the pointer drawn in when the
# settings ask for it and left out otherwise.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$(dirname "$0")/kwin.bash"

# A still scene: a window of one colour on the bare desktop, with the pointer over both.
open_kde_window "e2e scene" 3070B0 640 480
start_background "$e2e_work/pointer.out" "$MORVANE_TOOLS_DIR/kwin-keys" --hold-pointer 300 200
poll_until "the pointer moved" grep -q held "$e2e_work/pointer.out"

# desktop_capture INCLUDE_CURSOR HOW: the desktop slot's picture, taken by a copy started with
# that setting, through the command line or the slot's typed key.
desktop_capture() {
  rm -rf "$e2e_work/app"
  launch_morvane "SaveFile=shot" "IncludeCursor=$1" "UseHotkey4=1" "CaptureKey4=$ctrl_shift_f9"
  poll_until "the slot's key held" holds_actions 1
  case $2 in
    command) "$morvane_dir/morvane" --capture 4 ;;
    key) type_keys ctrl+shift+F9 ;;
  esac
  wait_for_capture_count 1
  stop_morvane
}

desktop_capture 0 command
kwin_picture "$e2e_work/plain.ppm"
expect_same_pixels "desktop without the pointer" "$morvane_dir/shot00000.bmp" "$e2e_work/plain.ppm"

desktop_capture 1 key
kwin_picture "$e2e_work/pointer.ppm" --cursor
cmp -s <(convert "$e2e_work/plain.ppm" rgb:-) <(convert "$e2e_work/pointer.ppm" rgb:-) &&
  fail "KWin shows no pointer to draw in"
expect_same_pixels "desktop with the pointer" "$morvane_dir/shot00000.bmp" "$e2e_work/pointer.ppm"
