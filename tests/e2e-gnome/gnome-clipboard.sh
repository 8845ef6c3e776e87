# On GNOME Shell, pictures other programs copy are saved through the shell's own selection,
# without our having the focus, with exactly their pixels.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$MORVANE_SOURCE_DIR/tests/e2e/clipboard.bash"
source "$(dirname "$0")/gnome.bash"

make_picture "$e2e_work/small.png" 37x23 red blue

open_gnome_window "e2e notes" 996633 300 200
launch_morvane "ClipSave=1" "DisplayWarning=0" "SaveFile=clip"
poll_until "the clipboard watched" has_asked_shell 1 WatchClipboard

# A copying program needs the focus, which needs a keyboard on the seat.
start_background "$e2e_work/keyboard.out" "$MORVANE_TOOLS_DIR/shell-input" --hold
poll_until "a keyboard on the seat" grep -q holding "$e2e_work/keyboard.out"
wl-copy --type image/png <"$e2e_work/small.png"
wait_for_capture_count 1
expect_equal "first file" "clip00000.bmp" "$(captures)"
expect_same_pixels "copied picture" "$morvane_dir/clip00000.bmp" "$e2e_work/small.png"
