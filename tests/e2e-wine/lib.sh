# What the Wine end-to-end tests share: a private X display, a copy of morvane.exe in a folder of
# its own (a portable copy, its settings beside it), and the processes started, ended by their ids
# with the prefix's own helpers, which would outlive the display.
set -euo pipefail

work=$(mktemp -d)
started=()
finish() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# poll_until WHAT CMD...: re-runs CMD until it succeeds; fails the test after a long while.
poll_until() {
  local what=$1
  shift
  for _ in $(seq 1 600); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "gave up waiting for $what" >&2
  exit 1
}

start_display() {
  Xvfb -displayfd 3 -screen 0 800x600x24 -noreset 3>"$work/display" >/dev/null 2>&1 &
  started+=($!)
  poll_until "the X display" test -s "$work/display"
  export DISPLAY=":$(cat "$work/display")"
  # A key left down by xdotool would otherwise repeat.
  xset r off
}

# start_morvane KEY=VALUE...: the settings of the user running the test.
start_morvane() {
  mkdir -p "$work/app"
  cp "$MORVANE_BIN" "$work/app/morvane.exe"
  printf '[%s]\r\n' "$(id -un)" >"$work/app/morvane.ini"
  printf '%s\r\n' "$@" >>"$work/app/morvane.ini"
  wine "$work/app/morvane.exe" >"$work/morvane.log" 2>&1 &
  started+=($!)
}

# The running copy answers once it has started, its hot keys registered.
capture_command() {
  wine "$work/app/morvane.exe" --capture "$1" 2>/dev/null | tr -d '\r'
}

# The Windows path of a capture as the file on this system.
unix_path() {
  winepath -u "$1" 2>/dev/null
}

same_picture() {
  [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}

# The screen shows the same picture twice in a row, nothing being drawn meanwhile.
screen_is_still() {
  import -window root "$work/still-1.png" &&
    import -window root "$work/still-2.png" &&
    same_picture "$work/still-1.png" "$work/still-2.png"
}

# The target window has painted its client area.
target_is_painted() {
  [ "$(import -window root -crop 300x200+100+100 +repage png:- |
    convert - -format '%k %[hex:p{0,0}]' info:)" = "1 2080C0" ]
}
