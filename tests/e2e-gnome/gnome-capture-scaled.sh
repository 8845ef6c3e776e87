# On a monitor scaled to 200 % the shell draws an area at twice its size; window and client-area
# captures are then cut from the whole screen, pixel for pixel as the screen shows them. In the
# logical layout of fractional scaling the screen's 1920x1080 pixels show a 960x540 stage: the
# captures still hold every pixel the screen shows.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"
source "$(dirname "$0")/gnome.bash"

display_config() {
  gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
    --object-path /org/gnome/Mutter/DisplayConfig --method "org.gnome.Mutter.DisplayConfig.$1" \
    "${@:2}"
}
# scale_monitor PROPERTIES: the session's one virtual monitor at twice the scale, for as long as
# the session lasts, with Mutter's layout PROPERTIES.
scale_monitor() {
  local serial
  serial=$(display_config GetCurrentState | sed -n 's/^(uint32 \([0-9]*\),.*/\1/p')
  display_config ApplyMonitorsConfig "$serial" 1 \
    "[(0, 0, 2.0, 0, true, [('Meta-0', '1920x1080@60.000', @a{sv} {})])]" "$1" >/dev/null
}
scale_monitor "@a{sv} {}"

open_gnome_window "e2e target" 3366cc 400 300
# The window is drawn at twice its size once the shell has taken the new scale.
poll_until "the window at twice its size" test "$(rect_of client | cut -d' ' -f3)" = 800
launch_morvane "CaptureKey=$ctrl_shift_f12" "SaveFile=shot" "UseHotkey2=1" \
  "CaptureKey2=$ctrl_shift_f11" "UseHotkey3=1" "CaptureKey3=$ctrl_shift_f10"
poll_until "three keys grabbed" has_asked_shell 3 GrabAccelerator

# expect_cut_from_screen WHAT CAPTURE FIELD: CAPTURE equals the focused window's FIELD cut from
# the shell's own picture of the whole screen.
expect_cut_from_screen() {
  local x y width height
  read -r x y width height <<<"$(rect_of "$3")"
  shell_picture "$e2e_work/screen.png"
  crop "$e2e_work/screen.png" "${width}x$height+$x+$y" "$e2e_work/$3.png"
  expect_same_pixels "$1" "$2" "$e2e_work/$3.png"
}

press_on_gnome Control_L Shift_L F11
wait_for_capture_count 1
expect_cut_from_screen "client-area capture" "$morvane_dir/shot00000.bmp" client

press_on_gnome Control_L Shift_L F10
wait_for_capture_count 2
expect_cut_from_screen "window capture" "$morvane_dir/shot00001.bmp" frame
has_asked_shell 2 Screenshot || fail "the areas were not cut from the whole screen"

# Fractional scaling, which GNOME lets a user turn on, lays the monitors out logically.
gsettings set org.gnome.mutter experimental-features "['scale-monitor-framebuffer']"
scale_monitor "{'layout-mode': <uint32 1>}"
logical_layout() {
  display_config GetCurrentState | grep -q "'layout-mode': <uint32 1>"
}
poll_until "the logical layout" logical_layout
poll_until "the window told in the screen's pixels" test "$(rect_of client | cut -d' ' -f3)" = 800
press_on_gnome Control_L Shift_L F10
wait_for_capture_count 3
expect_cut_from_screen "window capture, logical layout" "$morvane_dir/shot00002.bmp" frame
press_on_gnome Control_L Shift_L F12
wait_for_capture_count 4
expect_desktop_as_shell_shows_it "$morvane_dir/shot00003.bmp"
