# A clipboard owner that never sends its picture does not freeze the program: a hot key is served
# meanwhile, and after the bounded wait the next picture copied is saved.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$MORVANE_SOURCE_DIR/tests/e2e/clipboard.bash"
source "$(dirname "$0")/sway.bash"

make_picture "$e2e_work/small.png" 37x23 red blue
start_morvane_on_sway "ClipSave=1" "SaveFile=clip" "CaptureKey=$ctrl_shift_f12" 1

start_background "$e2e_work/owner.out" "$MORVANE_TOOLS_DIR/wayland-clipboard-owner"
poll_until "the program to ask for the picture" grep -q asked "$e2e_work/owner.out"
press_on_sway ctrl shift F12
wait_for_capture_count 1
expect_equal "the hot-key capture" "1920 1080" "$(image_size "$morvane_dir/$(captures)")"

wl-copy --type image/png <"$e2e_work/small.png"
wait_for_capture_count 2
expect_same_pixels "the picture copied next" "$morvane_dir/clip00001.bmp" "$e2e_work/small.png"
