# With the low priority setting the program idles at the lowest priority only where it may come
# back to normal for a capture; an unprivileged user stays at normal priority.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/resident.bash"

nice_value() {
  ps -o ni= -p "$morvane_pid" | tr -d ' '
}

has_nice() {
  [ "$(nice_value)" = "$1" ]
}

# Raising the priority again needs the right to lower nice values: root has it.
if [ "$(id -u)" -eq 0 ]; then idle=19; else idle=0; fi

start_morvane "CaptureKey=$ctrl_shift_f12"  # PRIORITY 2 by default
poll_until "the idle priority" has_nice "$idle"
press ctrl+shift+F12
wait_for_capture_count 1
poll_until "the idle priority after the capture" has_nice "$idle"
stop_morvane

start_morvane "CaptureKey=$ctrl_shift_f12" "PRIORITY=1"
expect_equal "normal priority" 0 "$(nice_value)"
