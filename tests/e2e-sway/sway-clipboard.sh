# On sway, pictures other programs copy are saved without our having the focus, with exactly
# their pixels; the one there at start is not, nor one copied while a listed window is in front.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$MORVANE_SOURCE_DIR/tests/e2e/clipboard.bash"
source "$(dirname "$0")/sway.bash"

make_picture "$e2e_work/before.png" 40x30 yellow green
make_picture "$e2e_work/small.png" 37x23 red blue
make_picture "$e2e_work/hidden.png" 20x10 black white
make_picture "$e2e_work/last.png" 16x16 black orange

open_wayland_window "e2e my private editor" 336699 300 200
editor=$window_con
open_wayland_window "e2e notes" 996633 300 200
notes=$window_con

wl-copy --type image/png <"$e2e_work/before.png"
mkdir -p "$e2e_work/app"
printf 'PRIVATE\r\n' >"$e2e_work/app/DisableTitles.lst"
start_morvane_on_sway "ClipSave=1" "DisplayWarning=0" "SaveFile=clip" "CaptureKey=$ctrl_shift_f12" 1

wl-copy --type image/png <"$e2e_work/small.png"
wait_for_capture_count 1
expect_equal "first file" "clip00000.bmp" "$(captures)"
expect_same_pixels "copied picture" "$morvane_dir/clip00000.bmp" "$e2e_work/small.png"

swaymsg -t command "[con_id=$editor] focus" >/dev/null
poll_until "the editor focused" focused_is "e2e my private editor"
wl-copy --type image/png <"$e2e_work/hidden.png"
swaymsg -t command "[con_id=$notes] focus" >/dev/null
poll_until "the notes focused" focused_is "e2e notes"
wl-copy --type image/png <"$e2e_work/last.png"
wait_for_capture_count 2
expect_equal "files" "clip00000.bmp clip00001.bmp" "$(captures | tr '\n' ' ' | sed 's/ $//')"
expect_same_pixels "picture copied in front of the notes" "$morvane_dir/clip00001.bmp" \
  "$e2e_work/last.png"
