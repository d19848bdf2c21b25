#!/usr/bin/env bash
# A precise check from the Sound menu to the history. The kind is chosen by the menu's keys and
# remembered in the settings file; then the questions are answered as a listener whose limit is
# 9000 Hz would answer them: the tones counted from the recording of the capture sink, the right
# count below the limit, "don't know" above. The check ends by itself and says so, once the stored
# interval lies within 200 Hz of the estimate on each side; the history window exports the run as
# CSV, where it is a precise check holding every answer the database holds.
#
# Usage: run_precise_check.sh <tavolen binary> <source dir> <build dir>
set -euo pipefail

# shellcheck disable=SC2034  # used by driver.sh
program=$1
source_dir=$2
# shellcheck source=driver.sh
source "$source_dir/tests/e2e/driver.sh"

export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
db="$XDG_DATA_HOME/tavolen/history.sqlite3"
settings="$XDG_CONFIG_HOME/tavolen/settings.conf"
limit=9000

# The newest run's stored interval lies within 200 Hz of its estimate on each side.
narrow() {
  [ "$(history_query "SELECT estimate - estimate_low < 200 AND estimate_high - estimate < 200 FROM runs
              WHERE estimate IS NOT NULL ORDER BY id DESC LIMIT 1")" = 1 ]
}
listen() { python3 "$source_dir/tests/e2e/listen.py" "$work/capture.raw" "$@"; }
recorded() { stat -c %s "$work/capture.raw"; }
kind_saved() { grep -qx "check=precise" "$settings" 2>/dev/null; }

parec --format=s16le --rate=48000 --channels=1 --latency-msec=3 -d "$TAVOLEN_TEST_SINK.monitor" \
  >"$work/capture.raw" 2>"$work/parec.log" &
rec_pid=$!

start_program
volume=$(window_titled "スピーカの音量設定 [Tavolen]") || fail "the volume dialog did not appear"
press_in "$volume" Return
main=$(window_titled "$app_title") || fail "the main window did not appear"

press_in "$main" alt+s
popup_opens || fail "Alt+S did not open the Sound menu"
press p
popup_closes || fail "P did not choose the precise check"
within_10s kind_saved || fail "the settings file does not remember the precise check"

n=0
while :; do
  n=$((n + 1))
  [ "$n" -le 100 ] || fail "the check did not end after 100 questions"
  from=$(recorded)
  press_in "$main" space
  # A loaded machine may take its time; a dialog in the way would have taken the key.
  heard=$(listen --from "$from" --limit "$limit" --deadline 20) ||
    fail "question $n: no sequence was heard$(other_window "$main" >/dev/null && echo ", a dialog is open")"
  answer=${heard#* }
  answered=$(recorded)
  press_in "$main" "$answer"
  wait_until 10 answers_are "$n" || fail "answer $n was not recorded"
  if [ "$answer" = 0 ]; then
    dialog=$(window_other_than "$main") || fail "no answer dialog after \"don't know\" to question $n"
    press_in "$dialog" Escape
    window_gone "$dialog" || fail "Esc did not close answer dialog $n"
  else
    listen --from "$answered" --quiet || fail "question $n: the chime did not end"
  fi
  { narrow || [ "$n" = 100 ]; } && break
done

ended=$(window_other_than "$main") || fail "the end of the check after $n questions was not told"
press_in "$ended" Return
window_gone "$ended" || fail "Return did not close the end notice"

export_history "$main" "$work/export.csv"
press_in "$main" Escape
program_ends Esc

python3 "$source_dir/tests/history/check_csv.py" "$work/export.csv" "$db" || fail "the CSV does not match the database"
python3 - "$work/export.csv" "$n" <<'PY' || fail "the CSV does not hold the precise check's $n answers"
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1], newline="", encoding="utf-8")))
assert len(rows) == int(sys.argv[2]), len(rows)
assert len({r["run"] for r in rows}) == 1
assert all(r["kind"] == "precise" for r in rows), {r["kind"] for r in rows}
assert abs(float(rows[-1]["estimate_hz"]) - 9000) < 300, rows[-1]["estimate_hz"]
PY
echo "PASS after $n questions"
