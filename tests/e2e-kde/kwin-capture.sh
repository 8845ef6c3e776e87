# On KWin the four hot keys are held by its shortcut service under our own component, each with
# the key of its slot in the settings and the slot's name, while the program runs, and are gone
# once it ends; a capture started from the command line writes the screen's picture.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$(dirname "$0")/kwin.bash"

# component_keys: "ACTION KEYS" of each action under our component, as System Settings lists
# them, keys as the service's key codes.
component_keys() {
  gdbus call --session --dest org.kde.kglobalaccel --object-path /component/morvane \
    --method org.kde.kglobalaccel.Component.allShortcutInfos |
    grep -oP "\('capture-[0-9]+'.*?\[[0-9, ]*\]" |
    sed -E "s/^\('(capture-[0-9]+)'.*\[([0-9, ]*)\]$/\1 \2/" | sort
}

# component_names: "ACTION NAME" of each action under our component, as System Settings shows it.
component_names() {
  gdbus call --session --dest org.kde.kglobalaccel --object-path /component/morvane \
    --method org.kde.kglobalaccel.Component.allShortcutInfos |
    grep -oP "'capture-[0-9]+', '[^']*'" | tr -d "'," | sort
}

launch_morvane "CaptureKey=$ctrl_shift_f12" "SaveFile=shot" "UseHotkey2=1" \
  "CaptureKey2=$ctrl_shift_f11" "UseHotkey3=1" "CaptureKey3=$ctrl_shift_f10" "UseHotkey4=1" \
  "CaptureKey4=$ctrl_shift_f9"
poll_until "four actions under our component" holds_actions 4
# Ctrl+Shift in the service's codes, with F9 to F12.
ctrl_shift=$((0x04000000 | 0x02000000))
expect_equal "the keys under our component" \
  "capture-18801 $((ctrl_shift | 0x0100003b))
capture-18802 $((ctrl_shift | 0x0100003a))
capture-18803 $((ctrl_shift | 0x01000039))
capture-18804 $((ctrl_shift | 0x01000038))" "$(component_keys)"
expect_equal "the names System Settings shows" "capture-18801 ホットキー
capture-18802 クライアント領域取り込みホットキー
capture-18803 アクティブ画面取り込みホットキー
capture-18804 デスクトップ取り込みホットキー" "$(component_names)"

"$morvane_dir/morvane" --capture 1
wait_for_capture_count 1
expect_equal "desktop size" "1920 1080" "$(image_size "$morvane_dir/shot00000.bmp")"

kill -TERM "$morvane_pid"
wait "$morvane_pid" || true
holds_actions 0 || fail "actions left under our component: $(component_actions)"
