# The tray icon: the warning when no hot key is on, the menu with and without the save-mode
# items, undo of the newest capture, and the exit item that ends the program.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

# All hot keys off: a warning balloon at start, and the menu without the save-mode items.
start_morvane "UseHotkey1=0"
poll_until "the warning balloon" shows_window TOOLTIP
open_tray_menu
short_menu=$(window_height "$menu_window")
xdotool key Escape
poll_until "the menu to close" not shows_window NORMAL
stop_morvane

# With the save-mode items the menu grows by four entries and a separator. A balloon waits for
# the tray to place the icon, three seconds at most, and opening the menu would hide it: so no
# balloon may come in the seconds after the icon is in place.
start_morvane "CaptureKey=$ctrl_shift_f12" "ViewModesMenu=1" "SaveFile=shot" "PRIORITY=1"
if poll_for 5 shows_window TOOLTIP; then fail "a balloon although a hot key is on"; fi
open_tray_menu
long_menu=$(window_height "$menu_window")
[ "$long_menu" -gt "$short_menu" ] || fail "menu with save modes ($long_menu) not taller than without ($short_menu)"
xdotool key Escape
poll_until "the menu to close" not shows_window NORMAL

# Undo (its accelerator is U) deletes the newest capture only.
press ctrl+shift+F12
wait_for_capture_count 1
press ctrl+shift+F12
wait_for_capture_count 2
open_tray_menu
xdotool key u
wait_for_capture_count 1
expect_equal "what is left" "shot00000.bmp" "$(captures)"

# The exit item (X) ends the program and leaves no process behind.
open_tray_menu
xdotool key x
poll_until "the program to end" not kill -0 "$morvane_pid"
wait "$morvane_pid" || fail "the program ended with status $?"
[ -z "$(pgrep -f "$morvane_dir/morvane")" ] || fail "a process is left behind"
