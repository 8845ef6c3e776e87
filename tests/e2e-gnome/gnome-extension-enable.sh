# Installed but disabled, our extension is enabled by the program at start, which then works
# through it with nothing to tell the user.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$(dirname "$0")/gnome.bash"

uuid=$(basename "$MORVANE_SHELL_DATA_DIR"/gnome-shell/extensions/*)
gnome-extensions disable "$uuid"
poll_until "the extension gone from the bus" not ask_shell PrimaryMonitor

# What the program says on standard error goes into morvane.err.
launch_morvane "CaptureKey=$ctrl_shift_f12" "SaveFile=shot" >"$e2e_work/morvane.err" 2>&1
poll_until "the hot key grabbed" has_asked_shell 1 GrabAccelerator
ask_shell PrimaryMonitor >/dev/null || fail "the extension does not serve"
press_on_gnome Control_L Shift_L F12
wait_for_capture_count 1
expect_equal "desktop size" "1920 1080" "$(image_size "$morvane_dir/shot00000.bmp")"
grep -q "拡張機能" "$e2e_work/morvane.err" && fail "the user was told: $(cat "$e2e_work/morvane.err")"
true
