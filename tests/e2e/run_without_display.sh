#!/usr/bin/env bash
# The program started with no display: --help and --version answer and exit 0; otherwise one line
# says, in the locale's language, that a graphical desktop is needed, and the exit status is 1,
# never the toolkit's own message and 255.
# Usage: run_without_display.sh <tavolen binary> <source dir> <build dir>
set -euo pipefail
program=$1
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$3/CMakeCache.txt")
work=$(mktemp -d -t tavolen-nodisplay.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

# locale | arguments | exit status | stdout (a grep -x pattern, "" for empty) | stderr (likewise)
while IFS='|' read -r locale args want_status want_out want_err; do
  status=0
  # shellcheck disable=SC2086  # the arguments are split as written in the table
  env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES LANG="$locale" XDG_RUNTIME_DIR="$work" \
    "$program" $args >"$work/out" 2>"$work/err" </dev/null || status=$?
  check() {  # name, file, pattern
    if [ -z "$3" ]; then
      [ ! -s "$2" ] && return
    else
      [ "$(grep -c '' "$2")" -ge 1 ] && grep -qx -- "$3" "$2" && return
    fi
    echo "run_without_display: FAIL: LANG=$locale tavolen $args: $1 was:" >&2
    sed 's/^/  | /' "$2" >&2
    failures=$((failures + 1))
  }
  if [ "$status" != "$want_status" ]; then
    echo "run_without_display: FAIL: LANG=$locale tavolen $args: exit status $status, not $want_status" >&2
    failures=$((failures + 1))
  fi
  check stdout "$work/out" "${want_out//@VERSION@/$version}"
  check stderr "$work/err" "$want_err"
  if [ -n "$want_err" ] && [ "$(grep -c '' "$work/err")" -ne 1 ]; then
    echo "run_without_display: FAIL: LANG=$locale tavolen $args: more than one line on stderr" >&2
    failures=$((failures + 1))
  fi
done <<'TABLE'
C.UTF-8|--version|0|Tavolen @VERSION@|
ja_JP.UTF-8|--version|0|Tavolen @VERSION@|
C.UTF-8|--help|0|Usage: tavolen .*|
ja_JP.UTF-8|-h|0|使い方: tavolen .*|
C.UTF-8|--sync --help|0|Usage: tavolen .*|
C.UTF-8||1||tavolen: cannot connect to a graphical desktop.*
en_GB.UTF-8||1||tavolen: cannot connect to a graphical desktop.*
ja_JP.UTF-8||1||tavolen: グラフィカルなデスクトップに接続できません.*
TABLE
[ "$failures" -eq 0 ] || exit 1
echo "run_without_display: ok"
