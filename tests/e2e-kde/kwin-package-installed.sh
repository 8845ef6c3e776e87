# The Debian package installed and its /usr/bin/morvane run on KWin with KWin's picture check on:
# the package's own desktop entry is what lets it take pictures, so it writes no entry of its own
# and tells the user nothing about one. Changes the machine, so it needs root and skips (77)
# when it lacks root or a morvane package is installed already; it removes what it adds.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"

[ "$(id -u)" -eq 0 ] || { echo "skipped: installing a package needs root"; exit 77; }
if dpkg-query -W -f='${Status}' morvane 2>/dev/null | grep -q 'ok installed'; then
  echo "skipped: a morvane package is installed on this machine"
  exit 77
fi

installed=0
apt_get=(env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=120)
remove_package() {
  e2e_cleanup
  [ "$installed" -eq 0 ] || "${apt_get[@]}" remove morvane >/dev/null 2>&1 || true
}
trap remove_package EXIT

(cd "$e2e_work" && cpack -G DEB --config "$MORVANE_BUILD_DIR/CPackConfig.cmake" >/dev/null 2>&1) ||
  fail "cpack could not build the package"
installed=1
"${apt_get[@]}" install "$(ls "$e2e_work"/morvane_*.deb)" >"$e2e_work/apt.log" 2>&1 ||
  fail "the package did not install: $(tail -n 5 "$e2e_work/apt.log")"
grep -qx "Exec=/usr/bin/morvane" /usr/share/applications/morvane.desktop ||
  fail "the package's entry runs $(grep '^Exec=' /usr/share/applications/morvane.desktop)"
# Plasma rebuilds its service cache when a package adds entries; the bare compositor here has
# nothing that does, so the test does it.
kbuildsycoca5 --noincremental >/dev/null 2>&1

home="$e2e_work/home"
mkdir -p "$home/.config/morvane"
printf '[%s]\r\nSaveFile=inst\r\n' "$(id -un)" >"$home/.config/morvane/morvane.ini"
as_user=(env HOME="$home" XDG_CONFIG_HOME="$home/.config")
"${as_user[@]}" /usr/bin/morvane >"$e2e_work/told.txt" 2>&1 &
e2e_pids+=("$!")
poll_until "a picture of the installed Morvane" "${as_user[@]}" /usr/bin/morvane --capture 4
[ -s "$home/Pictures/inst00000.bmp" ] || fail "no capture in the pictures folder"
[ -z "$(ls "$XDG_DATA_HOME/applications")" ] ||
  fail "entries written: $(ls "$XDG_DATA_HOME/applications")"
! grep -q "デスクトップエントリー" "$e2e_work/told.txt" || fail "told: $(cat "$e2e_work/told.txt")"
