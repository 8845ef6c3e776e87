# A copy that finds our extension installed nowhere copies it, in the format of the running shell,
# into the user's extensions folder, and tells the user that the shell loads it only after the
# next login; meanwhile it falls back to XWayland, which this shell does not run, so the program
# ends there.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"

[ -z "${MORVANE_SHELL_DATA_DIR:-}" ] || fail "the shell was started with our extension"
export XDG_DATA_HOME=$e2e_work/data
# What the program says on standard error goes into morvane.err.
launch_morvane "CaptureKey=$ctrl_shift_f12" "SaveFile=shot" >"$e2e_work/morvane.err" 2>&1
wait "$morvane_pid" || true

installed=$(echo "$XDG_DATA_HOME"/gnome-shell/extensions/*)
[ -f "$installed/extension.js" ] || fail "nothing installed under $XDG_DATA_HOME"
major=$(gnome-shell --version | sed -n 's/^GNOME Shell \([0-9]*\).*/\1/p')
grep -q "\"shell-version\": .*\"$major\"" "$installed/metadata.json" ||
  fail "not the format of GNOME $major: $(cat "$installed/metadata.json")"
grep -q "ログアウトしてログインし直し" "$e2e_work/morvane.err" ||
  fail "the user was not told to log in again: $(cat "$e2e_work/morvane.err")"
