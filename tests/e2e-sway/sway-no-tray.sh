# On a Wayland desktop with no tray host the program says so once, and a second start opens the
# settings of the running copy, since no icon leads there.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$(dirname "$0")/sway.bash"

readonly no_tray="トレイがない"
# The program's standard error goes where launch_morvane's standard output goes.
launch_morvane "CaptureKey=$ctrl_shift_f12" >"$e2e_work/stderr"
poll_until "the word that there is no tray" grep -q "$no_tray" "$e2e_work/stderr"
poll_until "the hot key bound" has_bound_keys 1

"$morvane_dir/morvane" >/dev/null 2>&1 || true
poll_until "the settings dialog" has_window_named "Morvane - Setup"
expect_equal "times told" 1 "$(grep -c "$no_tray" "$e2e_work/stderr")"
