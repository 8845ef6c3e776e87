# On sway the tray icon is an item the tray host lists, and its menu works: the settings entry
# opens the dialog, the exit entry ends the program, which leaves no binding behind.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$(dirname "$0")/sway.bash"

start_tray_host
start_morvane_on_sway "CaptureKey=$ctrl_shift_f12" 1
poll_until "the tray item listed" has_tray_item

click_tray_menu "取り込み設定(_S)..."
poll_until "the settings dialog" has_window_named "Morvane - Setup"
swaymsg -t command '[title="^Morvane - Setup$"] kill' >/dev/null
poll_until "the settings dialog closed" not has_window_named "Morvane - Setup"

click_tray_menu "閉じる(_X)"
poll_until "the program to end" not kill -0 "$morvane_pid"
sway_binds Ctrl+Shift+F12 && fail "the key is still bound after the program ended"
expect_equal "the record of bound keys" "" "$(bound_keys)"
