# Another program replaces the clipboard's picture 200 times within a few seconds: the menu still
# opens, every file written is a whole picture, no picture is saved twice, and the last one, which
# stays, is saved.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

readonly count=200
frames=()
colours=()
for ((i = 0; i < count; i++)); do
  colours+=(-size 12x8 "xc:rgb($i,$((255 - i)),$((i * 7 % 256)))")
  frames+=("$e2e_work/frame-$(printf %03d "$i").png")
done
convert "${colours[@]}" +adjoin -depth 8 "PNG24:$e2e_work/frame-%03d.png"

# pixels_sum IMAGE...: a checksum of each picture's pixels, whatever the file format.
pixels_sum() {
  identify -format '%#\n' "$@"
}
declare -A frame_of
i=0
for sum in $(pixels_sum "${frames[@]}"); do frame_of[$sum]=$((i++)); done

start_morvane "ClipSave=1" "SaveFile=clip" "PRIORITY=1"
start_background "$e2e_work/owner.log" "$MORVANE_TOOLS_DIR/clipboard-owner" --interval 15 \
  image/png "${frames[@]}"
open_tray_menu
xdotool key Escape
poll_until "the flood to end" grep -qx "owner $((count - 1))" "$e2e_work/owner.log"

# saved_pictures: "FILE WIDTH HEIGHT SUM" for each file written; fails on a file that does not decode.
saved_pictures() {
  (cd "$morvane_dir" && captures | xargs identify -format '%f %w %h %#\n')
}
last_saved() {
  saved_pictures | grep -q " ${sum_of_last}$"
}
sum_of_last=$(pixels_sum "${frames[$((count - 1))]}")
poll_until "the last picture to be saved" last_saved

pictures=$(saved_pictures) || fail "a file that does not decode"
declare -A saved
while read -r file width height sum; do
  [ "$width $height" = "12 8" ] || fail "$file is not a whole picture"
  frame=${frame_of[$sum]:-}
  [ -n "$frame" ] || fail "$file holds none of the pictures"
  [ -z "${saved[$frame]:-}" ] || fail "picture $frame saved twice: ${saved[$frame]} and $file"
  saved[$frame]=$file
done <<<"$pictures"
[ ${#saved[@]} -eq "$(captures | wc -l)" ] || fail "not every file was checked"
kill -0 "$morvane_pid" || fail "the program ended"
echo "saved ${#saved[@]} of $count pictures; $(grep -c '^served' "$e2e_work/owner.log") reads served"
