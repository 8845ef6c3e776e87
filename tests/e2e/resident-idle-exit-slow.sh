# With AutoEndTime 1 the program ends by itself a minute after its last activity, checked every
# ten seconds; a program that is used again waits a fresh minute.
export MORVANE_E2E_TIMEOUT=120
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

start=$SECONDS
start_morvane "AutoEndTime=1" "PRIORITY=1"
poll_until "the idle program to end" not kill -0 "$morvane_pid"
elapsed=$((SECONDS - start))
wait "$morvane_pid" || fail "the program ended with status $?"
# The idle minute is a floor the program must respect; the ten-second check and a busy machine
# may add to it.
[ "$elapsed" -ge 60 ] || fail "ended after ${elapsed}s, before its idle minute was up"
[ "$elapsed" -le 85 ] || fail "still running ${elapsed}s after its last activity"
