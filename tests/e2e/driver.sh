# shellcheck shell=bash
# What the end-to-end scripts share: the program started under test services of the script's own,
# its windows found by title, keys sent to them, and every wait bounded by a deadline rather than
# a fixed time. Sourced by run_*.sh with $program and $source_dir set; the caller sets
# `set -euo pipefail`.
# shellcheck disable=SC2154  # program and source_dir come from the caller

# Started by hand, outside tests/with_services.sh: run again under it.
if [ -z "${TAVOLEN_SERVICES_DIR:-}" ]; then
  exec bash "$source_dir/tests/with_services.sh" bash "$0" "$@"
fi
export GDK_BACKEND=x11

# The main window's title, as the build generated it from the project's version ($3: the build
# folder every script is given).
app_title=$(sed -n 's/.*kAppTitle\[\] = "\(.*\)";.*/\1/p' "$3/res/include/res/Version.h")
[ -n "$app_title" ] || { echo "FAIL: no title in $3/res/include/res/Version.h" >&2; exit 1; }

work=$(mktemp -d -t tavolen-e2e.XXXXXX)
app_pid=
rec_pid=
# Further processes of the script's own, stopped at its end: stop_at_exit PID.
extra_pids=()
stop_at_exit() { extra_pids+=("$1"); }
# Ends a process by its pid, continued first in case it was stopped; a process that has already
# gone is no failure, so the exit trap never changes the script's status (set -e holds there too).
stop_pid() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  kill -CONT "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  local pid
  stop_pid "$app_pid"
  stop_pid "$rec_pid"
  for pid in "${extra_pids[@]}"; do stop_pid "$pid"; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- program output"
  grep -v -e '^$' -e 'Gtk-WARNING' -e '^(tavolen' "$work/program.log" 2>/dev/null || true
  exit 1
}

start_program() {
  "$program" >"$work/program.log" 2>&1 &
  app_pid=$!
}

# Runs "$@" every 50 ms until it succeeds, for up to 10 s.
within_10s() {
  local _
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# The same for up to $1 seconds.
wait_until() {
  local limit=$1 _
  shift
  for _ in $(seq $((limit * 20))); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# The shown window of the program titled $1 (xdotool cannot match non-ASCII names itself); with
# a second argument "like", $1 is a shell pattern.
shown_window() {
  local w name
  for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    name=$(xprop -id "$w" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
    # shellcheck disable=SC2053
    if { [ "${2:-}" = like ] && [[ $name == $1 ]]; } || [ "$name" = "$1" ]; then
      echo "$w"
      return 0
    fi
  done
  return 1
}
# The same, waited for.
window_titled() { within_10s shown_window "$@"; }

# A shown, named window of the program other than those given: the dialog that has just opened.
other_window() {
  local w k
  for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    for k in "$@"; do [ "$w" = "$k" ] && continue 2; done
    xprop -id "$w" _NET_WM_NAME >/dev/null 2>&1 && { echo "$w"; return 0; }
  done
  return 1
}
window_other_than() { within_10s other_window "$@"; }

not_viewable() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
window_gone() { within_10s not_viewable "$1"; }

# A popup menu of the program is shown.
popup_shown() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_POPUP_MENU && return 0
  done
  return 1
}
no_popup_shown() { ! popup_shown; }
popup_opens() { within_10s popup_shown; }
popup_closes() { within_10s no_popup_shown; }

# Without a window manager the keyboard follows the pointer: put both on the window.
press_in() {
  local w=$1
  shift
  xdotool mousemove --window "$w" 5 5
  xdotool windowfocus --sync "$w" 2>/dev/null || true
  xdotool key --delay 30 "$@"
}

# Keys to whatever has the keyboard, as while a popup menu holds it.
press() { xdotool key --delay 30 "$@"; }

program_gone() { ! kill -0 "$app_pid" 2>/dev/null; }
# Waits for the program to end after $1 and checks that it ended with status 0.
program_ends() {
  local status
  within_10s program_gone || fail "$1 did not end the program"
  wait "$app_pid" && status=0 || status=$?
  app_pid=
  [ "$status" = 0 ] || fail "the program ended with status $status"
}

# The first row of the SQL query $1 on the history file $db, its columns separated by blanks;
# nothing while the file cannot be read.
history_query() {
  python3 - "$db" "$1" <<'PY' 2>/dev/null
import sqlite3, sys
db = sqlite3.connect(f"file:{sys.argv[1]}?mode=ro", uri=True)
print(*db.execute(sys.argv[2]).fetchone())
PY
}
stored_answers() { history_query "SELECT count(*) FROM answers"; }
answers_are() { [ "$(stored_answers)" = "$1" ]; }

# From the main window $1: opens the history window from the File menu, exports every run as CSV
# to $2 through the save dialog and closes the history window again.
export_history() {
  local main=$1 file=$2 history save
  press_in "$main" alt+f
  press_in "$main" r
  history=$(window_titled "これまでの記録 [Tavolen]") || fail "the history window did not open from the File menu"
  press_in "$history" alt+s
  save=$(window_other_than "$main" "$history") || fail "no save dialog for the CSV export"
  # The name field holds the proposed name, selected: a whole path typed over it is taken as is.
  press_in "$save" ctrl+a
  xdotool type --delay 20 "$file"
  press_in "$save" Return
  wait_until 10 test -s "$file" || fail "the CSV file was not written"
  press_in "$history" Escape
  window_gone "$history" || fail "Esc did not close the history window"
}
