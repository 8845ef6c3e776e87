# Connections to the program's instance socket that never send a request cannot wear it out:
# they are closed after a while, only so many are held at once, and a program out of
# descriptors goes on listening; `--capture` works through a flood and after one.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

start_morvane "SaveFile=shot" "PRIORITY=1"
socket=$(ls "$XDG_RUNTIME_DIR"/*.socket)
[ -S "$socket" ] || fail "no instance socket found"
# No connection waits in the queue of the program's listening socket.
queue_taken() {
  [ "$(ss -xlpH | awk -v me="pid=$morvane_pid," 'index($0, me) {print $3}')" = 0 ]
}
descriptors() {
  ls "/proc/$morvane_pid/fd" | wc -l
}
base=$(descriptors)

# A flood far beyond what is held at once: the program's descriptors stay bounded, and a
# request gets through while the flood stands.
start_background "$e2e_work/flood.log" "$MORVANE_TOOLS_DIR/socket-flood" "$socket" 300
poll_until "the flood's connections" grep -q "open 300" "$e2e_work/flood.log"
poll_until "the program to take every waiting connection" queue_taken
held=$(($(descriptors) - base))
[ "$held" -le 40 ] || fail "the program holds $held more descriptors during the flood"
written=$("$morvane_dir/morvane" --capture 4) || fail "--capture 4 failed during the flood"
expect_equal "the file --capture names" "$morvane_dir/shot00000.bmp" "$(readlink -f "$written")"
poll_until "every idle connection closed" grep -q "closed 300" "$e2e_work/flood.log"

# Out of descriptors: accepting fails, the socket stays and takes connections again.
prlimit --pid "$morvane_pid" --nofile="$((base + 8)):"
start_background "$e2e_work/flood2.log" "$MORVANE_TOOLS_DIR/socket-flood" "$socket" 100
poll_until "the second flood's connections" grep -q "open 100" "$e2e_work/flood2.log"
poll_until "every idle connection of the second flood closed" \
  grep -q "closed 100" "$e2e_work/flood2.log"
[ -S "$socket" ] || fail "the instance socket is gone"
written=$("$morvane_dir/morvane" --capture 4) || fail "--capture 4 failed after the flood"
expect_equal "the file --capture names" "$morvane_dir/shot00001.bmp" "$(readlink -f "$written")"
kill -0 "$morvane_pid" || fail "the program ended"
stop_morvane
