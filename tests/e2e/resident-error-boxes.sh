#!/usr/bin/env bash
# Captures that fail while presses keep coming: a burst of failures shows one error box, and a
# press made while that box is open is captured at once.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

# A plain file where the save folder should be: no capture can be written there.
save_folder="$e2e_work/shots"
touch "$save_folder"
start_morvane "CaptureKey=$ctrl_shift_f12" "SaveFolder=$save_folder"
poll_until "the hot key of Morvane" holds_combination "$ctrl_shift_f12"

error_boxes() {
  morvane_windows DIALOG | wc -l
}

for press in 1 2 3 4; do press ctrl+shift+F12; done
poll_until "an error box" shows_window DIALOG
poll_until "Morvane to handle the four presses" morvane_at_rest
expect_equal "error boxes after four failed captures" 1 "$(error_boxes)"

rm "$save_folder"
mkdir "$save_folder"
press ctrl+shift+F12
poll_until "a capture while the error box is open" test -e "$save_folder/00000.bmp"
poll_until "Morvane to finish the capture" morvane_at_rest
expect_equal "captures" 00000.bmp "$(ls "$save_folder")"
expect_equal "error boxes" 1 "$(error_boxes)"
