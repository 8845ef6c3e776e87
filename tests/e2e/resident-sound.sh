# The confirmation sound: one list entry for every capture of a run, heard before the image is
# written; a missing sound file and a sound device held by another program still save captures.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

le32() { printf "%08x" "$1" | sed 's/\(..\)\(..\)\(..\)\(..\)/\\x\4\\x\3\\x\2\\x\1/' | xargs -0 printf; }

# make_wav FILE RATE FRAMES: a silent 16-bit mono WAV file.
make_wav() {
  local bytes=$(($3 * 2))
  {
    printf 'RIFF'; le32 $((36 + bytes)); printf 'WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00'
    le32 "$2"; le32 $(($2 * 2)); printf '\x02\x00\x10\x00data'; le32 "$bytes"
    head -c "$bytes" /dev/zero
  } >"$1"
}

sample_rate() { od -An -tu4 -j24 -N4 "$1" | tr -d ' '; }
mtime() { stat -c '%.9Y' "$1"; }
# The file the file plugin recorded for the Nth sound of the session (from 1).
recorded() { if [ "$1" -eq 1 ]; then echo "$MORVANE_SOUND_LOG"; else printf '%s.%04d\n' "$MORVANE_SOUND_LOG" $(($1 - 1)); fi; }
recorded_count() { ls "$(dirname "$MORVANE_SOUND_LOG")" | wc -l; }

mkdir -p "$e2e_work/app"
for rate in 8000 11025 16000; do make_wav "$e2e_work/$rate.wav" "$rate" $((rate / 4)); done
printf '%s\r\n' "$e2e_work/8000.wav" "$e2e_work/11025.wav" "$e2e_work/16000.wav" \
  >"$e2e_work/app/SoundFiles.lst"

# Mode 1: the entry chosen at start plays for every capture, and has ended before the image is
# written.
start_morvane "CaptureKey=$ctrl_shift_f12" "SoundMode=1" "SaveFile=snd" "PRIORITY=1"
for n in 1 2 3; do
  press ctrl+shift+F12
  wait_for_capture_count "$n"
  sound=$(recorded "$n")
  [ -e "$sound" ] || fail "capture $n played no sound"
  image="$morvane_dir/snd0000$((n - 1)).bmp"
  awk -v s="$(mtime "$sound")" -v i="$(mtime "$image")" 'BEGIN { exit !(s <= i) }' ||
    fail "capture $n was written before its sound had ended"
done
first_rate=$(sample_rate "$(recorded 1)")
for n in 2 3; do expect_equal "sound of capture $n" "$first_rate" "$(sample_rate "$(recorded "$n")")"; done
stop_morvane

# A sound file that is gone: no sound, the capture is saved.
sounds_before=$(recorded_count)
start_morvane "CaptureKey=$ctrl_shift_f12" "SoundFile=$e2e_work/gone.wav" "SaveFile=gone" "PRIORITY=1"
press ctrl+shift+F12
poll_until "the capture without sound" test -e "$morvane_dir/gone00000.bmp"
expect_equal "sounds recorded" "$sounds_before" "$(recorded_count)"
stop_morvane

# A device another program holds open and never reads from stalls whoever plays on it: the
# capture is saved all the same, and the next one too.
mkfifo "$e2e_work/device"
sleep 600 0<>"$e2e_work/device" &
e2e_pids+=("$!")
cat >"$e2e_work/held.conf" <<CONF
pcm.!default {
  type file
  slave.pcm "null"
  file "$e2e_work/device"
  format "wav"
  truncate true
}
CONF
make_wav "$e2e_work/long.wav" 44100 44100  # more than the device's buffer takes
ALSA_CONFIG_PATH="$MORVANE_ALSA_BASE:$e2e_work/held.conf" \
  start_morvane "CaptureKey=$ctrl_shift_f12" "SoundFile=$e2e_work/long.wav" "SaveFile=held" \
  "PRIORITY=1"
press ctrl+shift+F12
poll_until "the capture with a stalled device" test -e "$morvane_dir/held00000.bmp"
press ctrl+shift+F12
poll_until "the next capture" test -e "$morvane_dir/held00001.bmp"
stop_morvane

# A file that exists but is no sound rings the desktop's bell instead, and the capture is saved.
start_background "$e2e_work/bells" "$MORVANE_TOOLS_DIR/bell-watch"
poll_until "the bell watcher" grep -qx ready "$e2e_work/bells"
echo "not a sound" >"$e2e_work/broken.wav"
start_morvane "CaptureKey=$ctrl_shift_f12" "SoundFile=$e2e_work/broken.wav" "SaveFile=bell" \
  "PRIORITY=1"
press ctrl+shift+F12
poll_until "the capture with a broken sound" test -e "$morvane_dir/bell00000.bmp"
poll_until "the bell" grep -qx bell "$e2e_work/bells"
