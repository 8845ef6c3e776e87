#!/usr/bin/env bash
# Ten presses in one second, faster than PNG files at the highest level can be written: each press
# is grabbed at once, the files follow in press order, each showing the screen at its own press,
# and the tray menu opens while they are still being written.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

# A picture that hardly compresses keeps the writer busy; the desktop around it shows the colour
# of the moment.
open_target_window --geometry 1800x1000+60+60 --noise
start_morvane "CaptureKey=$ctrl_shift_f12" "GraphicFileFormat=2" "PNGCompLevel=9"
poll_until "the hot key of Morvane" holds_combination "$ctrl_shift_f12"

colours=(FF0000 00FF00 0000FF FFFF00 FF00FF 00FFFF 800000 008000 000080 808000)
for colour in "${colours[@]}"; do
  xsetroot -solid "#$colour"
  press ctrl+shift+F12
  poll_until "the press in $colour to be handled" morvane_handled_events
done

# The last press is served while its picture is still being compressed, so at least that file
# is still missing; a program that wrote each capture inside its press would have all of them.
written=$(captures | wc -l)
[ "$written" -lt "${#colours[@]}" ] || fail "all $written captures were written before the last press was served"
echo "$written of ${#colours[@]} captures were written when the last press was served"
open_tray_menu
echo "the menu opened with $(captures | wc -l) of ${#colours[@]} captures written"
xdotool key Escape

poll_for 300 has_capture_count "${#colours[@]}" || fail "not all ${#colours[@]} captures were written"
echo "peak memory: $(awk '/VmHWM/ {print $2, $3}' "/proc/$morvane_pid/status")"
index=0
for file in $(captures); do
  expect_equal "colour of $file" "${colours[$index]}" "$(pixel_of "$morvane_dir/$file" 5 5)"
  index=$((index + 1))
done
