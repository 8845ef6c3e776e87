# On KWin the tray icon is a status-notifier item, whose host reports every click as an
# activation and never a double-click: two activations at once are a double-click, which brings
# the window the user worked in back to the front and captures it.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$MORVANE_SOURCE_DIR/tests/e2e/tray-host.bash"
source "$(dirname "$0")/kwin.bash"

start_tray_host
open_kde_window "e2e behind" 0080FF 500 400
open_kde_window "e2e front" FF8000 320 200
read -r _ _ fw fh _ <<<"$(kwin_window_rects "e2e front")"
launch_morvane "SaveFile=shot" "ActiveWindow=1"
poll_until "the tray item" has_tray_item
item=$(tray_items | head -n 1)

activate() {
  gdbus call --session --dest "$item" --object-path /StatusNotifierItem \
    --method org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
}
activate &
first=$!
activate
wait "$first"
wait_for_capture_count 1
expect_equal "the window in front captured" "$fw $fh" "$(image_size "$morvane_dir/shot00000.bmp")"
