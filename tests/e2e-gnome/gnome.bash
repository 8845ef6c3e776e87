# Helpers for end-to-end tests on GNOME Shell; source after tests/e2e/lib.sh and resident.bash.

# The extension answers our program only, which it knows by the name of its executable: the
# tests ask it through a copy of gdbus of that name.
shell_asker=$e2e_work/asker/morvane
mkdir -p "$(dirname "$shell_asker")"
cp "$(command -v gdbus)" "$shell_asker"

# ask_shell METHOD ARGS...: calls our extension's METHOD; prints the answer as gdbus does.
ask_shell() {
  local method=$1
  shift
  "$shell_asker" call --session --dest org.morvane.Shell --object-path /org/morvane/Shell \
    --method "org.morvane.Shell.$method" "$@"
}

# press_on_gnome KEYSYM...: a key combination pressed through the compositor.
press_on_gnome() {
  "$MORVANE_TOOLS_DIR/shell-input" "$@"
}

# focused_or_escape TITLE: the window TITLE has the focus; else Escape is pressed, which leaves
# the overview the shell starts in (a window opened there does not get the focus).
focused_or_escape() {
  focused_is "$1" && return 0
  press_on_gnome Escape
  return 1
}

# focused_window: the focused window's entry of the extension's list, on one line.
focused_window() {
  ask_shell Windows | sed 's/}, {/}\n{/g' | grep "'focused': <true>"
}

focused_is() {
  focused_window | grep -q "'title': <'$1'>"
}

# rect_of FIELD: "X Y WIDTH HEIGHT" of the focused window's FIELD (frame or client).
rect_of() {
  focused_window | sed -n "s/.*'$1': <(\\([-0-9]*\\), \\([-0-9]*\\), \\([0-9]*\\), \\([0-9]*\\))>.*/\\1 \\2 \\3 \\4/p"
}

# open_gnome_window TITLE RRGGBB WIDTH HEIGHT: opens a window of one colour and waits until it
# has the focus.
open_gnome_window() {
  start_background "$e2e_work/window.out" "$MORVANE_TOOLS_DIR/wayland-window" "$@"
  poll_until "the window $1 focused" focused_or_escape "$1"
}

# holds_accelerator ACCELERATOR: someone holds the keys, so the extension refuses them to us.
# Asked while the program may still grab them, this would take them from it: ask it only once
# the program has ended, and use has_asked_shell while it runs.
holds_accelerator() {
  ask_shell GrabAccelerator "$1" | grep -q '(uint32 0,)'
}

# The calls made to the extension, as the bus carries them, into $e2e_work/shell-calls.log.
start_background "$e2e_work/shell-calls.log" dbus-monitor --session \
  "type='method_call',interface='org.morvane.Shell'"
poll_until "the bus monitor" test -s "$e2e_work/shell-calls.log"

# has_asked_shell COUNT METHOD: the extension has been called METHOD COUNT times or more. The
# shell serves a caller's calls in order, and each before whatever another program asks the
# shell later: a key pressed after the program's grab was made is the program's.
has_asked_shell() {
  [ "$(grep -c "member=$2\$" "$e2e_work/shell-calls.log")" -ge "$1" ]
}

# shell_picture FILE ["X Y WIDTH HEIGHT"]: the shell's own picture of the screen or an area.
shell_picture() {
  local area=()
  [ $# -lt 2 ] || read -r -a area <<<"$2"
  "$MORVANE_TOOLS_DIR/shell-picture" "$1" "${area[@]}"
}

# expect_desktop_as_shell_shows_it FILE: FILE is a picture of the whole screen equal to the
# shell's own picture taken now. The top bar shows the clock and, for a moment after each
# press, the remote-control indicator: only what lies below it stays the same from one picture
# to the next.
expect_desktop_as_shell_shows_it() {
  expect_equal "desktop size" "1920 1080" "$(image_size "$1")"
  shell_picture "$e2e_work/desktop.png"
  local below_bar=1920x1000+0+80
  crop "$1" "$below_bar" "$e2e_work/ours-below-bar.png"
  crop "$e2e_work/desktop.png" "$below_bar" "$e2e_work/shell-below-bar.png"
  expect_same_pixels "desktop capture" "$e2e_work/ours-below-bar.png" "$e2e_work/shell-below-bar.png"
}
