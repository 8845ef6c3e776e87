# With KWin checking who may take its pictures, a copy of Morvane run from its own folder is
# refused until a desktop entry names it; it writes the user's entry on its first start, says so
# once, and its pictures come as soon as KWin has read the entry. When the entry cannot be
# written the refusal says what to do.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$MORVANE_SOURCE_DIR/tests/e2e/resident.bash"

entries="$XDG_DATA_HOME/applications"
# Morvane's standard error, where it says what it tells the user, goes to $e2e_work/told.txt.
start_telling() {
  launch_morvane "SaveFile=shot" >"$e2e_work/told.txt"
}
told_of_entry() {
  grep -q "デスクトップエントリー $entries/morvane-[0-9a-f]*\.desktop を作りました" "$e2e_work/told.txt"
}
capture_refused() {
  ! "$morvane_dir/morvane" --capture 4 2>"$e2e_work/refusal.txt" &&
    grep -q "KWin が画面の取り込みを許可しませんでした" "$e2e_work/refusal.txt"
}
restart_morvane() {
  kill -TERM "$morvane_pid"
  wait "$morvane_pid" || true
  start_telling
}

# A data folder that cannot be made: no entry, and every picture refused.
touch "$e2e_work/no-folder"
XDG_DATA_HOME="$e2e_work/no-folder" start_telling
poll_until "the refusal of a picture" capture_refused
poll_until "the notice of the entry not written" grep -q "を書けませんでした" "$e2e_work/told.txt"
[ -z "$(ls "$entries")" ] || fail "entries written: $(ls "$entries")"

restart_morvane
poll_until "the notice of the entry written" told_of_entry
entry=$(ls "$entries"/morvane-*.desktop)
grep -qx "Exec=\"$morvane_dir/morvane\"" "$entry" || fail "entry's Exec: $(grep Exec "$entry")"
poll_until "a picture allowed" "$morvane_dir/morvane" --capture 4
expect_equal "desktop size" "1920 1080" "$(image_size "$morvane_dir/shot00000.bmp")"

restart_morvane
poll_until "a picture at the next start" "$morvane_dir/morvane" --capture 4
! told_of_entry || fail "told of the entry again: $(cat "$e2e_work/told.txt")"
expect_equal "entries" "$entry" "$(ls "$entries"/*)"
