# On KWin a window capture is the window's frame without its shadow and a client-area capture
# its client area, exactly the rectangles KWin reports, for the window in front; a typed hot key
# takes the same pictures as the command line. Only KWin may report windows to us. Windows are
# listed topmost first and brought to the front through our script in KWin, which goes when the
# program ends.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$(dirname "$0")/kwin.bash"

open_kde_window "e2e behind" 0080FF 500 400
open_kde_window "e2e front" FF8000 320 200
read -r fx fy fw fh cx cy cw ch <<<"$(kwin_window_rects "e2e front")"
expect_equal "client size KWin reports" "320 200" "$cw $ch"

launch_morvane "SaveFile=shot" "UseHotkey3=1" "CaptureKey3=$ctrl_shift_f11"
poll_until "Morvane's copy listening" "$morvane_dir/morvane" --capture 4
wait_for_capture_count 1
"$morvane_dir/morvane" --capture 3 >/dev/null
"$morvane_dir/morvane" --capture 2 >/dev/null
wait_for_capture_count 3
desktop="$morvane_dir/shot00000.bmp" window="$morvane_dir/shot00001.bmp"
client="$morvane_dir/shot00002.bmp"
expect_equal "window capture size" "$fw $fh" "$(image_size "$window")"
crop "$desktop" "${fw}x$fh+$fx+$fy" "$e2e_work/frame.png"
expect_same_pixels "window capture" "$window" "$e2e_work/frame.png"
expect_equal "client capture size" "$cw $ch" "$(image_size "$client")"
expect_equal "colours of the client capture" "FF8000" \
  "$(convert "$client" -unique-colors -depth 8 txt:- | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p')"
expect_equal "client area in the window capture" "FF8000" \
  "$(pixel_of "$window" $((cx - fx)) $((cy - fy)))"
[ "$(pixel_of "$window" 1 1)" != FF8000 ] || fail "the window capture has no title bar"

# The window behind, once in front, is the one a typed key captures.
kwin_activate "e2e behind"
read -r fx fy fw fh cx cy cw ch <<<"$(kwin_window_rects "e2e behind")"
type_keys ctrl+shift+F11
wait_for_capture_count 4
expect_equal "typed window capture size" "$fw $fh" "$(image_size "$morvane_dir/shot00003.bmp")"
expect_equal "client area of the window behind" "0080FF" \
  "$(pixel_of "$morvane_dir/shot00003.bmp" $((cx - fx + 5)) $((cy - fy + 5)))"

# Anyone but KWin reporting windows is refused, and the record stays as KWin reported it.
morvane_bus=$(bus_name_of "$morvane_pid")
refusal=$(gdbus call --session --dest "$morvane_bus" \
  --object-path /org/morvane/KWinWindows --method org.morvane.KWinWindows.report \
  '{"active": "", "windows": []}' 2>&1) && fail "a report from the test was taken"
[[ "$refusal" == *AccessDenied* ]] || fail "refused for another reason: $refusal"
"$morvane_dir/morvane" --capture 3 >/dev/null
wait_for_capture_count 5
expect_equal "window capture after the refused report" "$fw $fh" \
  "$(image_size "$morvane_dir/shot00004.bmp")"

probe="$MORVANE_TOOLS_DIR/kwin-window-probe"
windows_listed() {
  [ "$("$probe" list | tr '\n' ' ' | sed 's/ $//')" = "$1" ]
}
windows_listed "*e2e behind|0 e2e front|0" || fail "windows listed: $("$probe" list)"
"$probe" front "e2e front" || fail "e2e front not brought to the front"
expect_equal "window KWin has active" "e2e front" "$(kwin_active_title)"
kwin_run_script e2e-minimise "(function(title) { $kwin_find_window.minimized = true; })('e2e behind');"
poll_until "the window behind listed as minimised" windows_listed "*e2e front|0 e2e behind|1"

# The script leaves KWin with the program.
script="morvane-windows-$(tr -d : <<<"$morvane_bus" | tr . -)"
script_loaded() {
  gdbus call --session --dest org.kde.KWin --object-path /Scripting \
    --method org.kde.kwin.Scripting.isScriptLoaded "$script"
}
expect_equal "our script while running" "(true,)" "$(script_loaded)"
kill -TERM "$morvane_pid"
wait "$morvane_pid" || true
expect_equal "our script after the end" "(false,)" "$(script_loaded)"
