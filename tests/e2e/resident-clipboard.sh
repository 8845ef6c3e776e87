# Pictures other programs put on the clipboard are saved with exactly their pixels, in every
# format; the one there at start, text and undecodable or oversized offers are not.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"
source "$(dirname "$0")/clipboard.bash"

make_picture "$e2e_work/before.png" 40x30 yellow green
make_picture "$e2e_work/small.png" 37x23 red blue  # odd width: BMP rows are padded
make_picture "$e2e_work/large.png" 3840x2160 white purple
make_picture "$e2e_work/third.png" 16x16 black orange

put_on_clipboard image/png "$e2e_work/before.png"
start_morvane "ClipSave=1" "SaveFile=clip" "PRIORITY=1"
# Text saves nothing; the picture after it is the first file, so the one from before the start
# was not saved either.
put_text_on_clipboard "just words"
put_on_clipboard image/png "$e2e_work/small.png"
wait_for_capture_count 1
expect_equal "first file" "clip00000.bmp" "$(captures)"
expect_equal "bits per pixel without TrueColor" 24 "$(bits_per_pixel "$morvane_dir/clip00000.bmp")"
expect_same_pixels "small picture" "$morvane_dir/clip00000.bmp" "$e2e_work/small.png"

# Larger than the screen: saved whole.
put_on_clipboard image/png "$e2e_work/large.png"
wait_for_capture_count 2
expect_same_pixels "large picture" "$morvane_dir/clip00001.bmp" "$e2e_work/large.png"

# An offer that does not decode, and one too large to take, are reported; the program goes on.
error_box_shown_and_closed() {
  poll_until "the error message" shows_window DIALOG
  xdotool windowactivate --sync "$(morvane_windows DIALOG | head -n 1)" key Return
  poll_until "the error message to close" not shows_window DIALOG
}
printf 'not a picture' >"$e2e_work/corrupt.png"
put_on_clipboard image/png "$e2e_work/corrupt.png"
error_box_shown_and_closed
# A 16385 x 2 bitmap: ImageMagick makes nothing that wide, so a narrower one is widened.
convert -size 16000x2 xc:gray "BMP3:$e2e_work/oversized.bmp"
printf '\x01\x40\x00\x00' | dd of="$e2e_work/oversized.bmp" bs=1 seek=18 conv=notrunc 2>/dev/null
head -c $((2 * 49156 - 2 * 48000)) /dev/zero >>"$e2e_work/oversized.bmp"
put_on_clipboard image/bmp "$e2e_work/oversized.bmp"
error_box_shown_and_closed
put_on_clipboard image/png "$e2e_work/third.png"
wait_for_capture_count 3
expect_equal "files after the refused offers" "clip00000.bmp clip00001.bmp clip00002.bmp" \
  "$(captures | xargs)"
kill -0 "$morvane_pid" || fail "the program ended"

# An owner that never answers holds the program up only for a while: the menu opens again and
# the next picture is saved.
start_background "$e2e_work/silent.log" "$MORVANE_TOOLS_DIR/clipboard-owner" --silent image/png \
  "$e2e_work/third.png"
poll_until "the silent owner" grep -q owner "$e2e_work/silent.log"
started=$SECONDS
open_tray_menu
echo "the menu opened $((SECONDS - started)) s after a silent owner took the clipboard"
xdotool key Escape
poll_until "the menu to close" not shows_window NORMAL
put_on_clipboard image/png "$e2e_work/small.png"
wait_for_capture_count 4
stop_morvane

# The other formats: PNG and PSD keep every pixel, JPEG stays close.
close_enough() {
  local psnr
  psnr=$(compare -metric PSNR "$1" "$2" null: 2>&1) || true
  awk -v p="${psnr%% *}" 'BEGIN { exit !(p == "inf" || p + 0 > 30) }'
}
for row in "2 png" "3 psd" "1 jpg"; do
  read -r format extension <<<"$row"
  rm -f "$morvane_dir"/clip*
  start_morvane "ClipSave=1" "SaveFile=clip" "PRIORITY=1" "GraphicFileFormat=$format"
  put_on_clipboard image/png "$e2e_work/small.png"
  wait_for_capture_count 1
  file="$morvane_dir/clip00000.$extension"
  if [ "$extension" = jpg ]; then
    expect_equal "jpg size" "37 23" "$(image_size "$file")"
    close_enough "$file" "$e2e_work/small.png" || fail "the JPEG is far from the picture"
  else
    expect_same_pixels "$extension picture" "$file" "$e2e_work/small.png"
  fi
  stop_morvane
done
