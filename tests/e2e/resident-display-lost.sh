#!/usr/bin/env bash
# The X server ends while a burst of captures is still being written: every picture grabbed is
# written whole, no temporary file is left behind, and the program ends on its own.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

# The program ends from inside the toolkit's own code, with no objects destroyed: what it still
# holds then is no leak.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0

# A picture that hardly compresses keeps the writer busy long after the presses.
open_target_window --geometry 1800x1000+60+60 --noise
start_morvane "CaptureKey=$ctrl_shift_f12" "GraphicFileFormat=2" "PNGCompLevel=9"
poll_until "the hot key of Morvane" holds_combination "$ctrl_shift_f12"

presses=6
for ((i = 1; i <= presses; i++)); do
  press ctrl+shift+F12
  poll_until "press $i to be handled" morvane_handled_events
done
written=$(captures | wc -l)
[ "$written" -lt "$presses" ] || fail "all $written captures were written before the server ended"

# The display's lock file names the server's process.
number=${DISPLAY#*:}
server=$(tr -d ' \n' <"/tmp/.X${number%%.*}-lock")
kill -KILL "$server"
echo "the X server was killed with $written of $presses captures written"

# Our own child is a zombie until the shell reaps it.
morvane_ended() {
  [ ! -e "/proc/$morvane_pid" ] || [ "$(sed 's/.*) //' "/proc/$morvane_pid/stat" | cut -d' ' -f1)" = Z ]
}
poll_for 120 morvane_ended || fail "Morvane did not end"
status=0
wait "$morvane_pid" || status=$?
[ "$status" -lt 128 ] || fail "Morvane ended by signal or abort (status $status)"
cat "$e2e_work/morvane.out" >&2

[ "$(captures | wc -l)" -eq "$presses" ] || fail "$(captures | wc -l) of $presses captures written"
for file in $(captures); do
  pngcheck -q "$morvane_dir/$file" >/dev/null || fail "$file is not a whole PNG"
done
leftover=$(cd "$morvane_dir" && ls -A | grep -vxE 'morvane|morvane\.ini|.*\.png' || true)
[ -z "$leftover" ] || fail "left behind: $leftover"
