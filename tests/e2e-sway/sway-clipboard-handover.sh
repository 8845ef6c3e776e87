# On sway, a second owner taking over the picture saved last (as a clipboard manager does when the
# program that copied it exits) brings no new picture: one copy gives one file.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$MORVANE_SOURCE_DIR/tests/e2e/clipboard.bash"
source "$(dirname "$0")/sway.bash"

make_picture "$e2e_work/copied.png" 41x29 red blue
make_picture "$e2e_work/next.png" 23x17 green yellow
start_morvane_on_sway "ClipSave=1" "SaveFile=clip" "CaptureKey=$ctrl_shift_f12" 1

wl-copy --type image/png <"$e2e_work/copied.png"
wait_for_capture_count 1

start_background "$e2e_work/owner.out" "$MORVANE_TOOLS_DIR/wayland-clipboard-owner" \
  "$e2e_work/copied.png"
poll_until "the program to read the new owner's picture" grep -q "served 0" "$e2e_work/owner.out"
poll_until "the program to come to rest" morvane_at_rest

wl-copy --type image/png <"$e2e_work/next.png"
wait_for_capture_count 2
expect_equal "files" "clip00000.bmp clip00001.bmp" "$(captures | xargs)"
expect_same_pixels "the picture after the hand-over" "$morvane_dir/clip00001.bmp" \
  "$e2e_work/next.png"
