# On KWin the hot keys are held by its shortcut service under our own component while the
# program runs, and a capture started from the command line writes the screen's picture.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"

component_actions() {
  gdbus call --session --dest org.kde.kglobalaccel --object-path /component/morvane \
    --method org.kde.kglobalaccel.Component.shortcutNames 2>/dev/null
}

# holds_actions N: N capture actions are listed, in whatever order.
holds_actions() {
  [ "$(component_actions | grep -o "'capture-[0-9]*'" | wc -l)" -eq "$1" ]
}

launch_morvane "CaptureKey=$ctrl_shift_f12" "SaveFile=shot" "UseHotkey2=1" \
  "CaptureKey2=$ctrl_shift_f11"
poll_until "two actions under our component" holds_actions 2

"$morvane_dir/morvane" --capture 1
wait_for_capture_count 1
expect_equal "desktop size" "1920 1080" "$(image_size "$morvane_dir/shot00000.bmp")"

kill -TERM "$morvane_pid"
wait "$morvane_pid" || true
holds_actions 0 || fail "actions left under our component: $(component_actions)"
