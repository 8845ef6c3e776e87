# A Wayland desktop's tray for end-to-end tests: a panel whose tray hosts status-notifier items;
# source after tests/e2e/lib.sh.

# start_tray_host: a panel with a tray, which keeps the desktop's list of tray items.
start_tray_host() {
  printf '{ "layer": "top", "height": 24, "modules-right": ["tray"] }\n' >"$e2e_work/waybar.json"
  printf '* { font-size: 12px; }\n' >"$e2e_work/waybar.css"
  start_background "$e2e_work/waybar.out" waybar -c "$e2e_work/waybar.json" -s "$e2e_work/waybar.css" 2>&1
  poll_until "the tray host" gdbus introspect --session --dest org.kde.StatusNotifierWatcher \
    --object-path /StatusNotifierWatcher
}

# tray_items: the bus names of the items the tray host lists, one a line.
tray_items() {
  gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher \
    RegisteredStatusNotifierItems | grep -o "'[^'/]*/" | tr -d "'/"
}

has_tray_item() {
  [ -n "$(tray_items)" ]
}
