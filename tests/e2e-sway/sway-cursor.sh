# On sway the cursor is drawn into a capture when the settings ask for it: the picture is the
# compositor's own picture with its cursor. (A headless sway draws its cursor into every picture,
# so one without it cannot be told apart here.)
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$(dirname "$0")/sway.bash"

grim -t ppm "$e2e_work/bare.ppm"
start_background "$e2e_work/pointer.out" "$MORVANE_TOOLS_DIR/wayland-pointer" 500 400 1920 1080
poll_until "the pointer in place" grep -qx moved "$e2e_work/pointer.out"
shows_cursor() {
  grim -c -t ppm "$e2e_work/cursor.ppm" && ! cmp -s "$e2e_work/bare.ppm" "$e2e_work/cursor.ppm"
}
poll_until "the compositor to show a cursor" shows_cursor

start_morvane_on_sway "CaptureKey=$ctrl_shift_f12" "SaveFile=shot" "IncludeCursor=1" 1
press_on_sway ctrl shift F12
wait_for_capture_count 1
expect_same_pixels "the desktop with the cursor" "$morvane_dir/shot00000.bmp" "$e2e_work/cursor.ppm"
