# Each save format the program offers produces a file that an independent reader accepts.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

# format index, extension, check of the written file
check_png() { pngcheck -q "$1"; }
check_jpg() { djpeg "$1" >/dev/null; }
check_psd() { [ "$(identify -format '%m %w %h' "$1")" = "PSD 1920 1080" ]; }

for row in "2 png" "1 jpg" "3 psd"; do
  read -r format extension <<<"$row"
  start_morvane "CaptureKey=$ctrl_shift_f12" "SaveFile=$extension-" "GraphicFileFormat=$format" \
    "PRIORITY=1"
  press ctrl+shift+F12
  poll_until "a $extension capture" test -e "$morvane_dir/$extension-00000.$extension"
  "check_$extension" "$morvane_dir/$extension-00000.$extension" || fail "$extension file is not valid"
  expect_equal "$extension size" "1920 1080" "$(image_size "$morvane_dir/$extension-00000.$extension")"
  stop_morvane
done
