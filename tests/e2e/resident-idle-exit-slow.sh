# With AutoEndTime 1 the program ends by itself a minute after its last activity, checked every
# ten seconds; a program that is used again waits a fresh minute from that use.
export MORVANE_E2E_TIMEOUT=120
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

at_least_seconds_since() {
  [ $((SECONDS - $1)) -ge "$2" ]
}

start=$SECONDS
start_morvane "AutoEndTime=1" "PRIORITY=1" "CaptureKey=$ctrl_shift_f12" "SaveFile=shot"
# Used again two thirds into its minute: a capture is activity.
poll_until "40 idle seconds" at_least_seconds_since "$start" 40
kill -0 "$morvane_pid" || fail "ended after $((SECONDS - start))s, before its idle minute was up"
press ctrl+shift+F12
wait_for_capture_count 1
used=$SECONDS  # the capture noted its activity before its file appeared

poll_until "the idle program to end" not kill -0 "$morvane_pid"
elapsed=$((SECONDS - used))
wait "$morvane_pid" || fail "the program ended with status $?"
# The idle minute is a floor the program must respect; the ten-second check and a busy machine
# may add to it.
[ "$elapsed" -ge 60 ] || fail "ended ${elapsed}s after it was used, before a fresh minute was up"
[ "$elapsed" -le 85 ] || fail "still running ${elapsed}s after its last activity"
