# A second owner taking over the picture saved last (as a clipboard manager does when the program
# that copied it exits) brings no new picture: one copy gives one file.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"
source "$(dirname "$0")/clipboard.bash"

make_picture "$e2e_work/copied.png" 41x29 red blue
make_picture "$e2e_work/next.png" 23x17 green yellow

start_morvane "ClipSave=1" "SaveFile=clip" "PRIORITY=1"
put_on_clipboard image/png "$e2e_work/copied.png"
wait_for_capture_count 1

start_background "$e2e_work/manager.log" "$MORVANE_TOOLS_DIR/clipboard-owner" image/png \
  "$e2e_work/copied.png"
poll_until "the program to read the new owner's picture" grep -q "served 0" "$e2e_work/manager.log"
poll_until "the program to come to rest" morvane_at_rest

put_on_clipboard image/png "$e2e_work/next.png"
wait_for_capture_count 2
expect_equal "files" "clip00000.bmp clip00001.bmp" "$(captures | xargs)"
expect_same_pixels "the picture after the hand-over" "$morvane_dir/clip00001.bmp" \
  "$e2e_work/next.png"
stop_morvane
