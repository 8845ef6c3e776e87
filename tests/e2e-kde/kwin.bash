# Helpers for end-to-end tests on KWin (scripts/kwin-session); source after tests/e2e/lib.sh.
# KWin's own view of its windows is asked through scripts of the test's own, which print their
# answers into KWin's log.

kwin_scripts=0

# kwin_run_script NAME JS: runs JS inside KWin as the script NAME.
kwin_run_script() {
  local file="$e2e_work/$1.js" scripting=(gdbus call --session --dest org.kde.KWin
    --object-path /Scripting --method)
  printf '%s\n' "$2" >"$file"
  "${scripting[@]}" org.kde.kwin.Scripting.unloadScript "$1" >/dev/null
  "${scripting[@]}" org.kde.kwin.Scripting.loadScript "$file" "$1" >/dev/null
  "${scripting[@]}" org.kde.kwin.Scripting.start >/dev/null
}

# kwin_says JS: the value of the expression JS inside KWin. Often asked from a subshell, so each
# question is told apart by the asking process too.
kwin_says() {
  local tag="e2e-answer-$BASHPID-$((kwin_scripts += 1))"
  kwin_run_script "$tag" "print('$tag ' + ($1));"
  poll_until "KWin's answer to $1" grep -q "^js: $tag " "$MORVANE_KWIN_LOG"
  gdbus call --session --dest org.kde.KWin --object-path /Scripting \
    --method org.kde.kwin.Scripting.unloadScript "$tag" >/dev/null
  sed -n "s/^js: $tag //p" "$MORVANE_KWIN_LOG"
}

# The window of the title $title in a script.
readonly kwin_find_window='workspace.clientList().filter(function(w) { return w.caption === title; })[0]'

# kwin_window_rects TITLE: "X Y WIDTH HEIGHT" of the window's frame, then of its client area, as
# KWin has them.
kwin_window_rects() {
  kwin_says "(function(title) { var w = $kwin_find_window; var f = w.frameGeometry,
    b = w.bufferGeometry; return [f.x, f.y, f.width, f.height, b.x, b.y, b.width, b.height].join(' ');
  })('$1')"
}

kwin_active_title() {
  kwin_says 'workspace.activeClient ? workspace.activeClient.caption : ""'
}

is_kwin_active() {
  [ "$(kwin_active_title)" = "$1" ]
}

# kwin_activate TITLE: brings the window to the front as a click on it would.
kwin_activate() {
  kwin_run_script "e2e-activate" "(function(title) { workspace.activeClient = $kwin_find_window;
    })('$1');"
  poll_until "the window $1 active" is_kwin_active "$1"
}

# open_kde_window TITLE RRGGBB WIDTH HEIGHT: a window of one colour, waited for until active.
open_kde_window() {
  start_background "$e2e_work/window.out" "$MORVANE_TOOLS_DIR/wayland-window" "$@"
  poll_until "the window $1 active" is_kwin_active "$1"
}

# type_keys COMBINATION...: key presses as if typed, e.g. ctrl+shift+F12.
type_keys() {
  "$MORVANE_TOOLS_DIR/kwin-keys" "$@"
}

# bus_name_of PID: the session bus connection of that process.
bus_name_of() {
  local name bus=(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus
    --method)
  for name in $("${bus[@]}" org.freedesktop.DBus.ListNames | grep -o "':[0-9.]*'" | tr -d "'"); do
    [ "$("${bus[@]}" org.freedesktop.DBus.GetConnectionUnixProcessID "$name" 2>/dev/null)" = \
      "(uint32 $1,)" ] && echo "$name" && return 0
  done
  return 1
}

# kwin_output_name: the name of the output KWin lists first.
kwin_output_name() {
  gdbus call --session --dest org.kde.KWin --object-path /KWin \
    --method org.kde.KWin.supportInformation | sed 's/\\n/\n/g' |
    sed -n '/^Screen 0:/,/^Name:/s/^Name: //p'
}

# kwin_picture FILE [--cursor]: KWin's own picture of that output, as the test takes it.
kwin_picture() {
  "$MORVANE_TOOLS_DIR/kwin-screenshot" ${2:+"$2"} screen "$(kwin_output_name)" "$1" >/dev/null
}

# component_actions: the actions KWin's shortcut service lists under our component.
component_actions() {
  gdbus call --session --dest org.kde.kglobalaccel --object-path /component/morvane \
    --method org.kde.kglobalaccel.Component.shortcutNames 2>/dev/null
}

# holds_actions N: N capture actions are listed, in whatever order.
holds_actions() {
  [ "$(component_actions | grep -o "'capture-[0-9]*'" | wc -l)" -eq "$1" ]
}
