# Files as other programs and editors leave them: a settings file with a byte-order mark and lone
# CR line ends still gives the hot keys, folders in the places of the list files do not stop the
# start, and a window title with control characters and direction marks gives a folder name
# without them.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

# bom_and_cr FILE: the file with a UTF-8 byte-order mark and CR line ends only.
bom_and_cr() {
  { printf '\xEF\xBB\xBF'; tr -d '\n' <"$1"; } >"$1.new"
  mv "$1.new" "$1"
}

mkdir -p "$e2e_work/app/DisableTitles.lst" "$e2e_work/app/SoundFiles.lst"
# "Report", a right-to-left override, "gpj.exe", a tab: would display as "Reportexe.jpg".
open_target_window --geometry 300x200+100+100 --colour 22aa44 \
  --title "$(printf 'Report\xE2\x80\xAEgpj.exe\t - Viewer')"
wait_until_active "$window_id"
morvane_edit_ini=bom_and_cr
start_morvane "CaptureKey=$ctrl_shift_f12" "SaveFile=shot" "ClientName=1"
grep -q $'^\xEF\xBB\xBF\\[' "$morvane_dir/morvane.ini" || fail "the settings file has no byte-order mark"

press ctrl+shift+F12
poll_until "a capture in the title's folder" test -s "$morvane_dir/Reportgpj.exe/shot00000.bmp"
expect_equal "folders" "DisableTitles.lst Reportgpj.exe SoundFiles.lst" \
  "$(cd "$morvane_dir" && find . -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort | tr '\n' ' ' |
    sed 's/ $//')"
