# Sourced by the private-session scripts (scripts/*-session) whose desktop refuses root or must
# run as an ordinary user. As root, run_session_as_test_user SCRIPT INNER_VARIABLE ARGS... runs
# SCRIPT again with ARGS as the ordinary user morvane-e2e (made when missing), with HOME a private
# folder, INNER_VARIABLE=1 and a session bus of its own, and exits with its code. A checkout the
# user may not read (under /root, say) is copied for it: the scripts, the tests and the programs
# they name, with the words of ARGS and the test's settings pointed at the copies.

readonly test_user=morvane-e2e

run_session_as_test_user() {
  local script=$1 inner=$2
  shift 2
  local here
  here=$(cd "$(dirname "$script")" && pwd)
  local name
  name=$(basename "$script")
  id -u "$test_user" >/dev/null 2>&1 || useradd --system --no-create-home "$test_user"
  local home
  home=$(mktemp -d "${TMPDIR:-/tmp}/morvane-$name-home.XXXXXX")
  if [ -n "${MORVANE_SOURCE_DIR:-}" ] &&
    ! setpriv --reuid="$test_user" --regid="$(id -g "$test_user")" --init-groups \
      test -r "$MORVANE_SOURCE_DIR/scripts/$name" -a -r "${MORVANE_BIN:-/}"; then
    mkdir -p "$home/source" "$home/bin"
    cp -r "$MORVANE_SOURCE_DIR/scripts" "$MORVANE_SOURCE_DIR/tests" "$home/source/"
    [ -z "${MORVANE_BIN:-}" ] || cp "$MORVANE_BIN" "$home/bin/morvane"
    [ -z "${MORVANE_TOOLS_DIR:-}" ] || cp -r "$MORVANE_TOOLS_DIR" "$home/tools"
    [ -z "${MORVANE_SHELL_DATA_DIR:-}" ] || cp -r "$MORVANE_SHELL_DATA_DIR" "$home/shell-data"
    local words=() word
    for word in "$@"; do words+=("${word/#$MORVANE_SOURCE_DIR/$home/source}"); done
    set -- "${words[@]}"
    here=$home/source/scripts
    LSAN_OPTIONS=${LSAN_OPTIONS//$MORVANE_SOURCE_DIR/$home/source}
    MORVANE_SOURCE_DIR=$home/source
    [ -z "${MORVANE_BIN:-}" ] || MORVANE_BIN=$home/bin/morvane
    [ -z "${MORVANE_TOOLS_DIR:-}" ] || MORVANE_TOOLS_DIR=$home/tools
    [ -z "${MORVANE_SHELL_DATA_DIR:-}" ] || MORVANE_SHELL_DATA_DIR=$home/shell-data
  fi
  chown -R "$test_user:" "$home"
  # The test's own settings (MORVANE_*, the sanitizers') go along; nothing else of root's.
  local passed status=0
  mapfile -t passed < <(env | grep -E '^(MORVANE_|ASAN_|LSAN_|UBSAN_)' || true)
  setpriv --reuid="$test_user" --regid="$(id -g "$test_user")" --init-groups \
    env -i PATH="$PATH" HOME="$home" USER="$test_user" LANG=C.UTF-8 \
    "$inner=1" "${passed[@]}" \
    dbus-run-session -- "$here/$name" run -- "$@" || status=$?
  rm -rf "$home"
  exit "$status"
}
