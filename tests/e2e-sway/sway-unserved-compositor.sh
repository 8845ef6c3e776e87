# A Wayland compositor no backend serves (here sway with its IPC socket hidden) is run through
# XWayland, and the user is told once on standard error what will not work and how the hot keys
# can still be had.
source "$MORVANE_SOURCE_DIR/tests/e2e/lib.sh"

unset SWAYSOCK
mkdir "$e2e_work/app"
cp "$MORVANE_BIN" "$e2e_work/app/morvane"
# This session has no X display for XWayland, so the program ends after saying it.
"$e2e_work/app/morvane" >/dev/null 2>"$e2e_work/stderr" || true
grep -q "XWayland" "$e2e_work/stderr" || fail "no word of XWayland: $(cat "$e2e_work/stderr")"
expect_equal "times the notice is given" 1 "$(grep -c "morvane --capture N" "$e2e_work/stderr")"
