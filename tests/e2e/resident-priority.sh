# With the low priority setting the program idles at the lowest priority only where it may come
# back to normal for a capture; an unprivileged user stays at normal priority. Every thread of
# the program has the priority of the setting.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

# nice_value: the nice value of every thread of the program (the capture worker and the sound
# player too), one line for each value found.
nice_value() {
  ps -L -o ni= -p "$morvane_pid" | tr -d ' ' | sort -u
}

has_nice() {
  [ "$(nice_value)" = "$1" ]
}

# expect_idle_priority NICE: with PRIORITY 2 (the default) the program rests at NICE, also
# after a capture.
expect_idle_priority() {
  start_morvane "CaptureKey=$ctrl_shift_f12"
  poll_until "nice $1 at rest" has_nice "$1"
  press ctrl+shift+F12
  wait_for_capture_count 1
  poll_until "nice $1 after the capture" has_nice "$1"
  stop_morvane
  rm -rf "$morvane_dir"
}

# Raising the priority again needs the right to lower nice values: root has it, an ordinary user
# does not, so the program then stays at normal priority.
if [ "$(id -u)" -eq 0 ]; then
  expect_idle_priority 19
  morvane_as_user=nobody expect_idle_priority 0
else
  expect_idle_priority 0
fi

start_morvane "CaptureKey=$ctrl_shift_f12" "PRIORITY=1"
expect_equal "normal priority" 0 "$(nice_value)"
