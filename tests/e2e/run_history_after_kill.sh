#!/usr/bin/env bash
# Nothing answered is lost when the program is killed: ten questions answered "don't know" (each
# committed before its answer dialog shows), the program killed with SIGKILL, started again, its
# history window opened from the File menu and every run exported as CSV through the save
# dialog: the file holds all ten answers, as the database does.
#
# Usage: run_history_after_kill.sh <tavolen binary> <source dir> <build dir>
# Runs under a virtual display and sound server of its own (tests/with_services.sh), which it
# starts itself when run by hand.
set -euo pipefail

# shellcheck disable=SC2034  # used by driver.sh
program=$1
source_dir=$2
# shellcheck source=driver.sh
source "$source_dir/tests/e2e/driver.sh"

export XDG_DATA_HOME="$work/data"
db="$XDG_DATA_HOME/tavolen/history.sqlite3"

start_program() {
  "$program" >>"$work/program.log" 2>&1 &
  app_pid=$!
  local volume
  volume=$(window_titled "スピーカの音量設定 [Tavolen]") || fail "the volume dialog did not appear"
  press_in "$volume" Return
  main=$(window_titled "$app_title") || fail "the main window did not appear"
}

start_program
for n in $(seq 10); do
  # "0" typed while the sequence plays answers it once it has finished.
  press_in "$main" space 0
  answer=$(window_other_than "$main") || fail "no answer dialog for question $n"
  wait_until 10 answers_are "$n" || fail "answer $n was not committed while its dialog showed"
  press_in "$answer" Escape
  window_gone "$answer" || fail "Esc did not close answer dialog $n"
done

kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=
answers_are 10 || fail "$(stored_answers) answers stored after the kill, not 10"

start_program
export_history "$main" "$work/export.csv"
press_in "$main" Escape
program_ends Esc

python3 "$source_dir/tests/history/check_csv.py" "$work/export.csv" "$db" || fail "the CSV does not match the database"
python3 - "$work/export.csv" <<'PY' || fail "the CSV does not hold the ten answers of one run"
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1], newline="", encoding="utf-8")))
assert len(rows) == 10, len(rows)
assert len({r["run"] for r in rows}) == 1
assert [r["question"] for r in rows] == [str(n) for n in range(1, 11)]
assert all(r["answer"] == "dont_know" and r["right"] == "0" for r in rows)
PY
echo "PASS"
