# The Debian package of this build, installed and started from /usr/bin by an ordinary user:
# the user's settings come from the user's config folder and the dialog's OK writes them there,
# captures without a save folder go to the user's pictures folder (made when missing), nothing is
# written beside the executable, and removing the package leaves none of its files. Changes the
# machine, so it needs root and skips (77) when it lacks root or a morvane package is installed
# already; it removes what it adds.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

[ "$(id -u)" -eq 0 ] || { echo "skipped: installing a package needs root"; exit 77; }
if dpkg-query -W -f='${Status}' morvane 2>/dev/null | grep -q 'ok installed'; then
  echo "skipped: a morvane package is installed on this machine"
  exit 77
fi

user="morvane-e2e-$$"
home="/home/$user"
installed=0
# Another package tool at work on the machine is waited for, not taken for a failure.
apt_get=(env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=120)
remove_package_and_user() {
  stop_morvane 2>/dev/null || true
  [ "$installed" -eq 0 ] || "${apt_get[@]}" remove morvane >/dev/null 2>&1 || true
  userdel -r "$user" >/dev/null 2>&1 || true
  e2e_cleanup
}
trap remove_package_and_user EXIT

(cd "$e2e_work" && cpack -G DEB --config "$MORVANE_BUILD_DIR/CPackConfig.cmake" >/dev/null 2>&1) ||
  fail "cpack could not build the package"
deb=$(ls "$e2e_work"/morvane_*.deb)
installed=1
"${apt_get[@]}" install "$deb" >"$e2e_work/apt.log" 2>&1 ||
  fail "the package did not install: $(tail -n 5 "$e2e_work/apt.log")"
[ -x /usr/bin/morvane ] || fail "no /usr/bin/morvane"

useradd --create-home --home-dir "$home" --shell /bin/sh "$user"
uid=$(id -u "$user")
mkdir -p "$home/.config/morvane"
printf '[%s]\r\nCaptureKey=%s\r\nSaveFile=inst\r\nPRIORITY=1\r\n' "$user" "$ctrl_shift_f12" \
  >"$home/.config/morvane/morvane.ini"
chown -R "$user:" "$home/.config"
chmod 755 "$e2e_work"
runtime="$e2e_work/runtime-$user"
mkdir -m 700 "$runtime"
chown "$user:" "$runtime"

# The user's own home and runtime folder; each program replaces the one before, so the PID
# started is the program's.
as_user=(env -u XDG_CONFIG_HOME HOME="$home" USER="$user" LOGNAME="$user" XDG_RUNTIME_DIR="$runtime"
  setpriv --reuid="$uid" --regid="$(id -g "$user")" --clear-groups --inh-caps=-all)

start_background "$e2e_work/morvane.out" "${as_user[@]}" /usr/bin/morvane 2>&1
morvane_pid=$last_pid
poll_until "the tray icon of the installed Morvane" tray_icon_embedded
poll_until "the hot key from the user's settings file" holds_combination "$ctrl_shift_f12"

press ctrl+shift+F12
poll_until "a capture in the user's pictures folder" test -s "$home/Pictures/inst00000.bmp"
expect_equal "owner of the capture" "$user" "$(stat -c %U "$home/Pictures/inst00000.bmp")"
written=$("${as_user[@]}" /usr/bin/morvane --capture 4) || fail "--capture 4 of the installed Morvane failed"
expect_equal "--capture names" "$home/Pictures/inst00001.bmp" "$(readlink -f "$written")"
# The dialog's OK writes the user's own settings file, as the user.
settings="$home/.config/morvane/morvane.ini"
open_dialog
xdotool key alt+n type dialog
xdotool key ctrl+Tab
press_ok
grep -q $'^SaveFile=dialog\r$' "$settings" || fail "OK did not write $settings: $(tr '\r\n' '  ' <"$settings")"
expect_equal "owner of the settings file" "$user" "$(stat -c %U "$settings")"
[ -z "$(ls /usr/bin | grep -E '^morvane\.|\.lst$|\.bmp$' || true)" ] ||
  fail "files beside /usr/bin/morvane: $(ls /usr/bin | grep -E '^morvane\.|\.lst$|\.bmp$')"
stop_morvane

files=$(dpkg -L morvane | grep -v '/$')
"${apt_get[@]}" remove morvane >"$e2e_work/apt.log" 2>&1 ||
  fail "the package did not remove: $(tail -n 5 "$e2e_work/apt.log")"
installed=0
for file in $files; do
  [ -d "$file" ] || [ ! -e "$file" ] || fail "$file is left after removing the package"
done
