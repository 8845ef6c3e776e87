# On KWin the exclusion list goes by the title of the window KWin reports active: a picture
# copied while a listed window is in front is not saved, one copied in front of another is.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$MORVANE_SOURCE_DIR/tests/e2e/clipboard.bash"
source "$(dirname "$0")/kwin.bash"

make_picture "$e2e_work/hidden.png" 20x10 black white
make_picture "$e2e_work/shown.png" 16x16 black orange
open_kde_window "e2e my private editor" 336699 300 200
open_kde_window "e2e notes" 996633 300 200

mkdir -p "$e2e_work/app"
printf 'PRIVATE\r\n' >"$e2e_work/app/DisableTitles.lst"
launch_morvane "ClipSave=1" "DisplayWarning=0" "SaveFile=clip"
poll_until "Morvane's copy listening" "$morvane_dir/morvane" --capture 4
wait_for_capture_count 1
rm "$morvane_dir/clip00000.bmp"

kwin_activate "e2e my private editor"
wl-copy --type image/png <"$e2e_work/hidden.png"
poll_until "the hidden picture handled" morvane_at_rest
kwin_activate "e2e notes"
wl-copy --type image/png <"$e2e_work/shown.png"
wait_for_capture_count 1
expect_same_pixels "picture copied in front of the notes" "$morvane_dir/$(captures)" \
  "$e2e_work/shown.png"
