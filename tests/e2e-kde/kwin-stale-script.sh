# A copy killed outright leaves its script in KWin; the next copy to start unloads it, and leaves
# a script of a copy still on the bus alone.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$(dirname "$0")/kwin.bash"

# script_of BUS_NAME: the name of the window script of the copy on that connection.
script_of() {
  echo "morvane-windows-$(tr -d : <<<"$1" | tr . -)"
}

script_loaded() {
  [ "$(gdbus call --session --dest org.kde.KWin --object-path /Scripting \
    --method org.kde.kwin.Scripting.isScriptLoaded "$1")" = "(true,)" ]
}

launch_morvane "SaveFile=shot"
poll_until "the copy on the bus" bus_name_of "$morvane_pid"
killed=$(script_of "$(bus_name_of "$morvane_pid")")
poll_until "the copy's script loaded" script_loaded "$killed"
kill -KILL "$morvane_pid"
wait "$morvane_pid" 2>/dev/null || true
script_loaded "$killed" || fail "KWin dropped the script of the killed copy by itself"

# A script named as a living copy's would be: KWin's own connection stays on the bus.
living=$(script_of "$(gdbus call --session --dest org.freedesktop.DBus \
  --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.GetNameOwner org.kde.KWin |
  grep -o ':[0-9.]*')")
printf '// stands for a living copy'"'"'s script\n' >"$XDG_RUNTIME_DIR/$living.js"
for call in "loadScript $XDG_RUNTIME_DIR/$living.js $living" start; do
  # shellcheck disable=SC2086
  gdbus call --session --dest org.kde.KWin --object-path /Scripting \
    --method org.kde.kwin.Scripting.$call >/dev/null
done
script_loaded "$living" || fail "the living copy's script did not load"

launch_morvane "SaveFile=shot"
poll_until "the new copy on the bus" bus_name_of "$morvane_pid"
poll_until "the new copy's script loaded" script_loaded "$(script_of "$(bus_name_of "$morvane_pid")")"
script_loaded "$killed" && fail "the killed copy's script is still loaded"
script_loaded "$living" || fail "the living copy's script was unloaded"
stop_morvane
