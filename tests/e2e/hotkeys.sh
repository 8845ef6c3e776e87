# Global hot keys with the real X11 service: presses reach the holder whatever the lock keys say,
# combinations held elsewhere are refused and leave nothing grabbed, keyboard changes are followed.
source "$(dirname "$0")/lib.sh"

probe="$MORVANE_TOOLS_DIR/hotkey-probe"
readonly ctrl_shift_f12=0x607B ctrl_shift_f13=0x607C alt_print=0x802C

# start_probe NAME ID=VALUE...: a probe holding the keys, reporting into $e2e_work/NAME.
start_probe() {
  local output="$e2e_work/$1"
  shift
  start_background "$output" "$probe" "$@"
  poll_until "probe $output ready" grep -qx ready "$output"
}

expect_line() {
  grep -qx "$2" "$e2e_work/$1" || fail "$1 did not report '$2': $(tr '\n' ' ' <"$e2e_work/$1")"
}

presses() {
  grep -cx "pressed $2" "$e2e_work/$1" || true
}

has_presses() {
  [ "$(presses "$1" "$2")" -eq "$3" ]
}

# wait_for_presses NAME ID COUNT
wait_for_presses() {
  poll_until "$3 presses of $2 reported by $1" has_presses "$1" "$2" "$3"
}

grants() {
  local output
  output=$("$probe" --check "$@")
  [[ $output == grabbed* ]]
}

lock_is_on() {
  xset q | grep -q "$1: *on"
}

keycodes_of() {
  xmodmap -pke | awk -v keysym="$1" '{for (i = 4; i <= NF; i++) if ($i == keysym) {print $2; break}}'
}

# unused_keycodes COUNT: keycodes that carry no keysym at all.
unused_keycodes() {
  xmodmap -pke | awk '$2 > 8 && NF == 3 {print $2}' | head -n "$1"
}

# Our own identifiers never share a combination, and the value 0 is no key.
start_probe main 18801=$ctrl_shift_f12 18802=$alt_print 18803=0 18804=$ctrl_shift_f12
main_pid=$last_pid
expect_line main "grabbed 18801"
expect_line main "grabbed 18802"
expect_line main "refused 18803"
expect_line main "refused 18804"

xdotool key --clearmodifiers ctrl+shift+F12
wait_for_presses main 18801 1

# A lock key that is on changes the modifier state the server reports with the press.
xdotool key Num_Lock
poll_until "NumLock on" lock_is_on "Num Lock"
xdotool key ctrl+shift+F12
wait_for_presses main 18801 2
xdotool key Caps_Lock
poll_until "CapsLock on" lock_is_on "Caps Lock"
xdotool key ctrl+shift+F12
wait_for_presses main 18801 3
lock_is_on "Num Lock" || fail "NumLock went off during the presses"
xdotool key Num_Lock Caps_Lock

# Print Screen sits on more than one keycode; each of them is held.
print_keycodes=$(keycodes_of Print)
[ "$(wc -w <<<"$print_keycodes")" -ge 2 ] || fail "Print on fewer than two keycodes: $print_keycodes"
count=0
for keycode in $print_keycodes; do
  xdotool keydown alt keydown "$keycode" keyup "$keycode" keyup alt
  count=$((count + 1))
  wait_for_presses main 18802 "$count"
done

# Another client asking for a held combination is refused, and the holder keeps its presses.
start_probe other 1=$ctrl_shift_f12 2=0xC041
expect_line other "refused 1"
expect_line other "grabbed 2"
xdotool key --clearmodifiers ctrl+shift+F12
wait_for_presses main 18801 4
expect_equal "presses reaching the refused client" 0 "$(presses other 1)"

# A key is named by what it types without Shift: "less" is the key beside the left Shift, which
# the comma key types only with Shift, so a hot key on it leaves Ctrl+comma to its own slot.
readonly ctrl_oem_102=0x40E2 ctrl_comma=0x40BC
start_probe iso 1=$ctrl_oem_102 2=$ctrl_comma
expect_line iso "grabbed 1"
expect_line iso "grabbed 2"
xdotool key --clearmodifiers ctrl+comma
wait_for_presses iso 2 1
less_keycode=$(xmodmap -pke | awk '$4 == "less" && !found++ {print $2}')
xdotool keydown ctrl keydown "$less_keycode" keyup "$less_keycode" keyup ctrl
wait_for_presses iso 1 1
expect_equal "presses of the less key after Ctrl+comma" "1 1" "$(presses iso 1) $(presses iso 2)"

# Keys beyond the typing keys: the application key, Help, Scroll Lock, a browser, a media and a
# launch key, and Print. A key this keyboard lacks (Select) is refused.
start_probe special 1=0x5D 2=0x2F 3=0x91 4=0xA6 5=0xB3 6=0xB7 7=0x2A 8=0x29
for id in 1 2 3 4 5 6 7; do expect_line special "grabbed $id"; done
expect_line special "refused 8"
id=0
for key in Menu Help Scroll_Lock XF86Back XF86AudioPlay XF86Calculator Print; do
  id=$((id + 1))
  xdotool key --clearmodifiers "$(keycodes_of "$key" | head -n 1)"  # some names are commands
  wait_for_presses special "$id" 1
done
kill "$last_pid"

# While another client holds the keyboard, as an open menu does, no passive grab fires: the
# presses come from the raw key events instead, and the menu still gets them. With the keyboard
# free or held, every press is reported once: the second key's report comes after the first
# key's, so by then the count of the first is complete.
start_probe raw 1=0x607A 2=0x6079  # Ctrl+Shift+F11, Ctrl+Shift+F10
raw_pid=$last_pid
for round in 1 2; do
  xdotool key --clearmodifiers ctrl+shift+F11 ctrl+shift+F11 ctrl+shift+F10
  wait_for_presses raw 2 "$round"
  expect_equal "presses of the first key, round $round" $((2 * round)) "$(presses raw 1)"
  [ "$round" = 1 ] && open_target_window --geometry 120x80+40+40 --colour ff8800 --menu
done
f11_keycode=$(keycodes_of F11 | head -n 1)
expect_equal "presses the menu saw" 2 "$(grep -cx "key $f11_keycode" "$window_output")"
kill "$last_pid" "$raw_pid"

# A refusal on one keycode gives back what was granted on the others: F12 on its own key and on
# a second one, which types it in the second group, whose Ctrl+Shift grab another client holds
# through F13.
kill "$main_pid"
poll_until "Ctrl+Shift+F12 free once the first probe is gone" grants 9=$ctrl_shift_f12
mapfile -t spares < <(unused_keycodes 2)
spare=${spares[0]} other_spare=${spares[1]}
xmodmap -e "keycode $spare = F13 NoSymbol F12"
start_probe holder 1=$ctrl_shift_f13
expect_line holder "grabbed 1"
holder_pid=$last_pid
start_probe refused 2=$ctrl_shift_f12
expect_line refused "refused 2"
kill "$holder_pid"
poll_until "Ctrl+Shift+F12 free once the holder is gone" grants 3=$ctrl_shift_f12

# After the keyboard mapping changes, the keys are grabbed again where they now are.
start_probe remapped 4=$ctrl_shift_f12
expect_line remapped "grabbed 4"
remap=()
for keycode in $(keycodes_of F12); do remap+=(-e "keycode $keycode = NoSymbol"); done
xmodmap "${remap[@]}" -e "keycode $other_spare = F12"
expect_equal "F12 moved to" "$other_spare" "$(keycodes_of F12)"
press_reaches_remapped() {
  xdotool key --clearmodifiers ctrl+shift+F12
  [ "$(presses remapped 4)" -ge 1 ]
}
poll_until "a press on the remapped F12" press_reaches_remapped
