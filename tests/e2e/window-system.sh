# The window questions answered by the real window system: foreground, stacking order, flags,
# rectangles from the frame extents, titles in either property, classes, bringing a window to
# the front, and a window that is gone by the time it is asked about.
source "$(dirname "$0")/lib.sh"

probe() {
  "$MORVANE_TOOLS_DIR/window-probe" "$@"
}

# flags_of ID: "visible minimised taskbar" from the list of top-level windows.
flags_of() {
  probe list | awk -v id="$1" '$1 == id { print $2, $3, $4 }'
}

# is_above UPPER LOWER: UPPER comes before LOWER in the list, topmost first.
is_above() {
  probe list | awk -v upper="$1" -v lower="$2" \
    '$1 == upper { u = NR } $1 == lower { l = NR } END { exit !(u && l && u < l) }'
}

open_target_window --geometry 300x200+100+100 --colour 808080 --title first --class FirstClass
first=$window_id first_pid=$last_pid
open_target_window --geometry 320x240+600+100 --colour 404040 --title "二番目のウィンドウ" \
  --class SecondClass
second=$window_id
wait_until_active "$second"

expect_equal "foreground" "$second" "$(probe foreground)"
is_above "$second" "$first" || fail "the newer window is not above the older one"
expect_equal "flags of a shown window" "1 0 0" "$(flags_of "$second")"
tray=$(xdotool search --onlyvisible --class '^trayer$' | head -n 1)
expect_equal "flags of the tray host" "1 0 1" "$(flags_of "$tray")"

expect_equal "title" "二番目のウィンドウ" "$(probe title "$second")"
xprop -id "$second" -remove _NET_WM_NAME
expect_equal "title from WM_NAME" "二番目のウィンドウ" "$(probe title "$second")"
expect_equal "class" SecondClass "$(probe class "$second")"

read -r x y < <(window_client_origin "$second")
read -r left right top bottom < <(frame_extents "$second")
expect_equal "rectangles" \
  "window $((x - left)) $((y - top)) $((x + 320 + right)) $((y + 240 + bottom))
client $x $y $((x + 320)) $((y + 240))" "$(probe rects "$second")"

probe front "$first" || fail "bringing the first window to the front was refused"
expect_equal "foreground after bringing to the front" "$first" "$(probe foreground)"
is_above "$first" "$second" || fail "the window brought to the front is not on top"

xdotool windowminimize --sync "$first"
expect_equal "flags of a minimised window" "0 1 0" "$(flags_of "$first")"

kill "$first_pid"
poll_until "the first window to vanish" bash -c "! xwininfo -id $first"
expect_equal "rectangles of a vanished window" "window none
client none" "$(probe rects "$first")"
expect_equal "title of a vanished window" "" "$(probe title "$first")"
expect_equal "flags of a vanished window" "" "$(flags_of "$first")"
if probe front "$first"; then fail "a vanished window was brought to the front"; fi
