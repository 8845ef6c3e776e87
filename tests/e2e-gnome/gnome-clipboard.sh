# On GNOME Shell, pictures other programs copy are saved through the shell's own selection,
# without our having the focus, with exactly their pixels; one copied while a window of the
# exclusion list has the focus is not.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$MORVANE_SOURCE_DIR/tests/e2e/clipboard.bash"
source "$(dirname "$0")/gnome.bash"

make_picture "$e2e_work/hidden.png" 20x10 black white
make_picture "$e2e_work/small.png" 37x23 red blue

# A copying program needs the focus, which needs a keyboard on the seat.
start_background "$e2e_work/keyboard.out" "$MORVANE_TOOLS_DIR/shell-input" --hold
poll_until "a keyboard on the seat" grep -q holding "$e2e_work/keyboard.out"

mkdir -p "$e2e_work/app"
printf 'PRIVATE\r\n' >"$e2e_work/app/DisableTitles.lst"
launch_morvane "ClipSave=1" "DisplayWarning=0" "SaveFile=clip"
poll_until "the clipboard watched" has_asked_shell 1 WatchClipboard

# The listed window copies its own picture while it has the focus (wl-copy would take the focus
# from it for a moment); the program has read which window that was once it asks the shell for
# the windows after the clipboard's types.
open_gnome_window "e2e my private editor" 336699 300 200 "$e2e_work/hidden.png"
calls_before=$(wc -l <"$e2e_work/shell-calls.log")
press_on_gnome c
poll_until "the private picture copied" grep -q copied "$e2e_work/window.out"
focus_read_after_change() {
  tail -n +"$((calls_before + 1))" "$e2e_work/shell-calls.log" |
    sed -n '/member=ClipboardTypes$/,$p' | grep -q 'member=Windows$'
}
poll_until "the private picture handled" focus_read_after_change

open_gnome_window "e2e notes" 996633 300 200
wl-copy --type image/png <"$e2e_work/small.png"
wait_for_capture_count 1
expect_equal "the only file" "clip00000.bmp" "$(captures)"
expect_same_pixels "copied picture" "$morvane_dir/clip00000.bmp" "$e2e_work/small.png"
