# A copy that finds our extension installed nowhere copies it, in the format of the running shell,
# into the user's extensions folder, and tells the user that the shell loads it only after the
# next login. Meanwhile it offers to bind its captures to the desktop's own keyboard shortcuts,
# keeping the user's, and takes the whole screen through the Screenshot portal, for window
# captures too, which it says once; the portal's file does not stay behind.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$(dirname "$0")/gnome.bash"

[ -z "${MORVANE_SHELL_DATA_DIR:-}" ] || fail "the shell was started with our extension"
export XDG_DATA_HOME=$e2e_work/data
media_keys=org.gnome.settings-daemon.plugins.media-keys
folder=/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings
gsettings set $media_keys custom-keybindings "['$folder/custom0/']"
# Screenshots allowed as the user allows them the first time, so that no dialog asks.
gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore \
  --object-path /org/freedesktop/impl/portal/PermissionStore \
  --method org.freedesktop.impl.portal.PermissionStore.SetPermission \
  screenshot true screenshot "" "['yes']" >/dev/null
# Out of the overview the shell starts in, and with a keyboard on the seat, the program's question
# gets the focus.
press_on_gnome Escape
start_background "$e2e_work/keyboard.out" "$MORVANE_TOOLS_DIR/shell-input" --hold
poll_until "a keyboard on the seat" grep -q holding "$e2e_work/keyboard.out"

# What the program says on standard error goes into morvane.err.
launch_morvane "CaptureKey=$ctrl_shift_f12" "SaveFile=shot" >"$e2e_work/morvane.err" 2>&1
poll_until "the user told to log in again" grep -q "ログアウトしてログインし直し" "$e2e_work/morvane.err"
installed=$(echo "$XDG_DATA_HOME"/gnome-shell/extensions/*)
[ -f "$installed/extension.js" ] || fail "nothing installed under $XDG_DATA_HOME"
major=$(gnome-shell --version | sed -n 's/^GNOME Shell \([0-9]*\).*/\1/p')
grep -q "\"shell-version\": .*\"$major\"" "$installed/metadata.json" ||
  fail "not the format of GNOME $major: $(cat "$installed/metadata.json")"

# The question's default answer is yes; Return is pressed until it has been given.
shortcuts_added() {
  gsettings get $media_keys custom-keybindings | grep -q morvane-capture4 && return 0
  press_on_gnome Return
  return 1
}
poll_until "the shortcuts added" shortcuts_added
expect_equal "the user's list" \
  "['$folder/custom0/', '$folder/morvane-capture1/', '$folder/morvane-capture2/', '$folder/morvane-capture3/', '$folder/morvane-capture4/']" \
  "$(gsettings get $media_keys custom-keybindings)"
first=$media_keys.custom-keybinding:$folder/morvane-capture1/
expect_equal "the command" "\"'$morvane_dir/morvane' --capture 1\"" "$(gsettings get "$first" command)"
expect_equal "the keys" "'<Control><Shift>F12'" "$(gsettings get "$first" binding)"

pictures_before=$(find "$HOME" -name '*.png' | wc -l)
"$morvane_dir/morvane" --capture 4 >/dev/null || fail "the desktop capture failed"
expect_desktop_as_shell_shows_it "$morvane_dir/shot00000.bmp"
expect_equal "pictures left in the home folder" "$pictures_before" "$(find "$HOME" -name '*.png' | wc -l)"

"$morvane_dir/morvane" --capture 3 >/dev/null || fail "the window capture failed"
"$morvane_dir/morvane" --capture 2 >/dev/null || fail "the client-area capture failed"
expect_equal "window capture size" "1920 1080" "$(image_size "$morvane_dir/shot00001.bmp")"
expect_equal "client-area capture size" "1920 1080" "$(image_size "$morvane_dir/shot00002.bmp")"
expect_equal "times the user was told why" 1 "$(grep -c "デスクトップ全体を写します" "$e2e_work/morvane.err")"
