#!/usr/bin/env bash
# An error reported while the X server reports no monitor is shown all the same, at the top-left
# corner of the desktop.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

xrandr --output screen --off 2>/dev/null || true  # the screen keeps its size; only the monitor goes
poll_until "no monitor" sh -c 'xrandr --listmonitors | grep -qx "Monitors: 0"'

save_folder="$e2e_work/shots"
touch "$save_folder"  # a plain file: no capture can be written there
start_morvane "CaptureKey=$ctrl_shift_f12" "SaveFolder=$save_folder"
poll_until "the hot key of Morvane" holds_combination "$ctrl_shift_f12"
press ctrl+shift+F12
poll_until "an error box on the screen" shows_window DIALOG
box=$(morvane_windows DIALOG | head -n 1)
geometry=$(xwininfo -id "$box" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                                     /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
read -r x y width height <<<"$geometry"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ "$width" -ge 200 ] && [ "$height" -ge 40 ] &&
  [ $((x + width)) -le 1920 ] && [ $((y + height)) -le 1080 ] ||
  fail "the error box lies at $geometry, not wholly on the screen"
