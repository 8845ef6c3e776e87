# A screen that grows while the program runs is captured whole: its size is asked for at each
# capture, not remembered from the start (a virtual machine's window or a docked laptop).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

root_size_is() {
  [ "$(xdpyinfo | awk '/dimensions:/ {print $2}')" = "$1" ]
}

# The virtual screen cannot grow past the size it started with, so it is made smaller before the
# program starts and brought back afterwards. Its one output does not fit the smaller screen:
# xrandr complains and switches it off, and it is switched on again once the screen has grown.
xrandr --fb 1280x720 >/dev/null 2>&1 || true
poll_until "the smaller screen" root_size_is 1280x720
start_morvane "CaptureKey=$ctrl_shift_f12" "SaveFile=shot" "PRIORITY=1"

xrandr --fb 1920x1080 --output screen --auto
poll_until "the grown screen" root_size_is 1920x1080
press ctrl+shift+F12
wait_for_capture_count 1
screenshot "$e2e_work/screen.png"
expect_equal "size after growing" "1920 1080" "$(image_size "$morvane_dir/shot00000.bmp")"
expect_same_pixels "grown screen" "$morvane_dir/shot00000.bmp" "$e2e_work/screen.png"
stop_morvane
