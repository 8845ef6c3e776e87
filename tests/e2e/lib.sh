# Shared helpers for the end-to-end scripts; source it first:
#   source "$(dirname "$0")/lib.sh"
# Every wait polls a condition with a deadline; nothing sleeps and hopes. Programs started with
# `start_background` are stopped when the script ends.
set -euo pipefail

readonly e2e_timeout=${MORVANE_E2E_TIMEOUT:-30}  # seconds any single wait may take
e2e_work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-e2e.XXXXXX")
e2e_pids=()

e2e_cleanup() {
  local pid
  for pid in "${e2e_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${e2e_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$e2e_work"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# poll_until DESCRIPTION CMD...: runs CMD until it succeeds; fails after the deadline. CMD is run
# anew each time, so pass a command or function, never "$(...)", which is expanded only once.
poll_until() {
  local what=$1
  shift
  poll_for "$e2e_timeout" "$@" || fail "timed out waiting for $what"
}

# poll_for SECONDS CMD...: runs CMD until it succeeds; fails (returns 1) after SECONDS.
poll_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}

# not CMD...: succeeds when CMD fails, for waiting until something is gone.
not() {
  ! "$@"
}

# start_background OUTPUT CMD...: starts CMD with its stdout in OUTPUT; its PID is in $last_pid.
start_background() {
  local output=$1
  shift
  "$@" >"$output" &
  last_pid=$!
  e2e_pids+=("$last_pid")
}

# open_target_window ARGS...: starts tests/tools/target-window with ARGS and waits until it is on
# screen; its window id is in $window_id, its PID in $last_pid, the file of what it reports in
# $window_output.
open_target_window() {
  window_output=$(mktemp "$e2e_work/window.XXXXXX")
  start_background "$window_output" "$MORVANE_TOOLS_DIR/target-window" "$@"
  poll_until "target window $*" test -s "$window_output"
  window_id=$(head -n 1 "$window_output")
}

# window_client_origin ID: prints "X Y", the root position of the window's top-left pixel.
window_client_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                           END {print x, y}'
}

# frame_extents ID: prints "LEFT RIGHT TOP BOTTOM" from _NET_FRAME_EXTENTS.
frame_extents() {
  xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ','
}

# screenshot FILE: the whole screen as the X server shows it.
screenshot() {
  import -window root "$1"
}

# screen_at_rest: two screenshots in a row are the same (windows and the tray icon have finished
# drawing).
screen_at_rest() {
  screenshot "$e2e_work/rest-1.png"
  screenshot "$e2e_work/rest-2.png"
  cmp -s <(convert "$e2e_work/rest-1.png" rgb:-) <(convert "$e2e_work/rest-2.png" rgb:-)
}

# pixel_of IMAGE X Y: prints the pixel's colour as RRGGBB (upper-case hex).
pixel_of() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' |
    tr 'a-f' 'A-F'
}

# pixel_at X Y: the colour of the screen at (X, Y) as RRGGBB.
pixel_at() {
  screenshot "$e2e_work/screen.png"
  pixel_of "$e2e_work/screen.png" "$1" "$2"
}

# expect_equal WHAT EXPECTED ACTUAL
expect_equal() {
  [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}

# capture FILE [capture-probe options...]: one shot of the real grabber into FILE (BMP, replaced
# when it exists); prints its size as WIDTHxHEIGHT.
capture() {
  local file=$1
  shift
  rm -f "$file"
  "$MORVANE_TOOLS_DIR/capture-probe" "$@" "$file"
}

# crop IMAGE WxH+X+Y OUT: the part of IMAGE at that place.
crop() {
  convert "$1" -crop "$2" +repage "$3"
}

# expect_same_pixels WHAT IMAGE EXPECTED: both images have the same size and the same pixels.
expect_same_pixels() {
  local what=$1 image=$2 expected=$3 actual_size expected_size
  actual_size=$(identify -format '%wx%h' "$image") || fail "$what: $image is no picture"
  expected_size=$(identify -format '%wx%h' "$expected") || fail "$what: $expected is no picture"
  expect_equal "$what: size" "$expected_size" "$actual_size"
  cmp -s <(convert "$image" -depth 8 rgb:-) <(convert "$expected" -depth 8 rgb:-) ||
    fail "$what: pixels differ ($(compare -metric AE "$image" "$expected" null: 2>&1) of them," \
      "within $(convert "$image" "$expected" -compose difference -composite -threshold 0 \
        -format '%@' info: 2>&1))"
}

is_active_window() {
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# wait_until_active ID: waits until the window manager names window ID the active window.
wait_until_active() {
  poll_until "window $1 active" is_active_window "$1"
}
