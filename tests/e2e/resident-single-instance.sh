# One running copy per settings file and display: a second start ends with its message while the
# first keeps its hot keys and says in a balloon that it runs; `--capture` makes the running copy
# capture; a copy with a settings file of its own runs beside it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

start_morvane "CaptureKey=$ctrl_shift_f12" "SaveFile=shot" "PRIORITY=1"
poll_until "the hot key" holds_combination "$ctrl_shift_f12"
[ -z "$(morvane_windows TOOLTIP)" ] || fail "a balloon before the second start"

status=0
"$morvane_dir/morvane" 2>"$e2e_work/second.err" || status=$?
[ "$status" -ne 0 ] || fail "the second start did not end with an error"
grep -q "already runs with the settings file $morvane_dir/morvane.ini" "$e2e_work/second.err" ||
  fail "the second start said: $(cat "$e2e_work/second.err")"
poll_until "the balloon of the running copy" shows_window TOOLTIP
# The first copy keeps its hot key.
press ctrl+shift+F12
wait_for_capture_count 1

# Slot 4 is switched off, yet it is what --capture 4 asks for: the desktop.
written=$("$morvane_dir/morvane" --capture 4) || fail "--capture 4 failed"
expect_equal "the file --capture names" "$morvane_dir/shot00001.bmp" "$(readlink -f "$written")"
expect_equal "desktop size" "1920 1080" "$(image_size "$written")"

# A copy with its own settings file starts beside the first; its failed capture is reported to
# the asker (the save folder cannot be made: its parent is a file).
other="$e2e_work/other"
mkdir -p "$other"
cp "$MORVANE_BIN" "$other/morvane"
printf '[%s]\r\nSaveFolder=%s\r\nUseHotkey1=0\r\nPRIORITY=1\r\n' "$(id -un)" "$other/morvane/shots" \
  >"$other/morvane.ini"
start_background "$e2e_work/other.out" "$other/morvane" 2>&1
other_capture_fails() {
  ! "$other/morvane" --capture 1 2>"$e2e_work/capture.err" &&
    grep -q "the capture failed" "$e2e_work/capture.err"
}
# Until the copy runs, --capture fails differently: no copy runs.
poll_until "a failed capture reported by the second copy" other_capture_fails
poll_until "the error box of the second copy" xdotool search --onlyvisible --name '^Morvane$'

stop_morvane
status=0
"$morvane_dir/morvane" --capture 4 2>"$e2e_work/none.err" || status=$?
[ "$status" -ne 0 ] || fail "--capture with no running copy succeeded"
grep -q "no Morvane runs" "$e2e_work/none.err" || fail "--capture said: $(cat "$e2e_work/none.err")"
