# Which clipboard pictures are saved: none with ClipSave off; none while a window whose title
# holds a listed fragment is in front (with a balloon when DisplayWarning is on); the others in
# the folder of the window in front when ClientName is on.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"
source "$(dirname "$0")/clipboard.bash"

make_picture "$e2e_work/one.png" 20x10 red blue
make_picture "$e2e_work/two.png" 20x10 green yellow

open_target_window --geometry 300x200+100+100 --colour 336699 --title "my private editor"
editor=$window_id
open_target_window --geometry 300x200+500+100 --colour 996633 --title "notes"
notes=$window_id

bring_to_front() {
  xdotool windowactivate --sync "$1"
  wait_until_active "$1"
}

# ClipSave off: a hot-key capture after the picture is the only file.
start_morvane "CaptureKey=$ctrl_shift_f12" "SaveFile=shot" "PRIORITY=1"
poll_until "the hot key" holds_combination "$ctrl_shift_f12"
put_on_clipboard image/png "$e2e_work/one.png"
press ctrl+shift+F12
wait_for_capture_count 1
expect_equal "the hot-key capture" "1920 1080" "$(image_size "$morvane_dir/$(captures)")"
stop_morvane
rm -f "$morvane_dir"/shot*

# A fragment in capitals matches the title in small letters: no file, a balloon. The picture
# copied in the other window afterwards goes to that window's folder.
mkdir -p "$e2e_work/app"
printf 'PRIVATE\r\n' >"$e2e_work/app/DisableTitles.lst"
start_morvane "ClipSave=1" "DisplayWarning=1" "ClientName=1" "SaveFile=clip" "PRIORITY=1"
bring_to_front "$editor"
put_on_clipboard image/png "$e2e_work/one.png"
poll_until "the warning balloon" shows_window TOOLTIP
bring_to_front "$notes"
put_on_clipboard image/png "$e2e_work/two.png"
poll_until "the picture in the folder of notes" test -e "$morvane_dir/notes/clip00000.bmp"
expect_same_pixels "the saved picture" "$morvane_dir/notes/clip00000.bmp" "$e2e_work/two.png"
[ -z "$(captures)" ] || fail "a picture was saved outside the window's folder: $(captures)"
stop_morvane

# With DisplayWarning off the skipped picture goes silently. The program reads the title right
# after asking what the clipboard offers; once the menu opens after that, it is done with it.
start_morvane "ClipSave=1" "DisplayWarning=0" "SaveFile=clip" "PRIORITY=1"
bring_to_front "$editor"
start_background "$e2e_work/owner.log" "$MORVANE_TOOLS_DIR/clipboard-owner" image/png \
  "$e2e_work/one.png"
poll_until "the program to look at the clipboard" grep -qx "targets 0" "$e2e_work/owner.log"
open_tray_menu
xdotool key Escape
poll_until "the menu to close" not shows_window NORMAL
bring_to_front "$notes"
put_on_clipboard image/png "$e2e_work/two.png"
wait_for_capture_count 1
expect_same_pixels "the saved picture" "$morvane_dir/$(captures)" "$e2e_work/two.png"
[ -z "$(morvane_windows TOOLTIP)" ] || fail "a balloon although DisplayWarning is off"
