# --help and --version (with the copyright and licence) answer with no display; any other argument is an error with the usage line.
source "$(dirname "$0")/lib.sh"

no_display=(env -u DISPLAY -u WAYLAND_DISPLAY)
help=$("${no_display[@]}" "$MORVANE_BIN" --help) || fail "--help failed"
grep -q '^usage: morvane ' <<<"$help" || fail "--help printed: $help"
grep -q -- '--capture SLOT' <<<"$help" || fail "--help does not tell of --capture"

version=$(sed -n 's/^project(Morvane VERSION \([0-9.]*\).*/\1/p' "$MORVANE_SOURCE_DIR/CMakeLists.txt")
expect_equal "--version" "morvane $version
Copyright (C) the Morvane developers, MIT License" "$("${no_display[@]}" "$MORVANE_BIN" --version)"

for arguments in "--bogus" "--capture" "--capture 5" "--version extra" "-platform offscreen"; do
  status=0
  # shellcheck disable=SC2086 # each case is split into its arguments on purpose
  "${no_display[@]}" "$MORVANE_BIN" $arguments >"$e2e_work/out" 2>"$e2e_work/err" || status=$?
  expect_equal "exit status of '$arguments'" 2 "$status"
  grep -q '^usage: morvane ' "$e2e_work/err" || fail "'$arguments' printed: $(cat "$e2e_work/err")"
  [ ! -s "$e2e_work/out" ] || fail "'$arguments' printed on standard output: $(cat "$e2e_work/out")"
done
