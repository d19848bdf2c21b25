#!/usr/bin/env bash
# The real program, driven from outside like a listener would: the start-up volume dialog is
# finished with Enter, Space plays a check at 8000 Hz, "0" (don't know) plays the buzz and opens
# the answer dialog titled for 8000 Hz, Esc closes it and Esc again ends the program with status 0.
# The capture sink is recorded throughout and the recording checked by analyse_capture.py.
#
# Usage: run_main_window.sh <tavolen binary> <source dir> <build dir>
# Uses the virtual display and sound server named by DISPLAY, XDG_RUNTIME_DIR and
# TAVOLEN_TEST_SINK, or starts its own when they are not set.
set -euo pipefail

program=$1
source_dir=$2

# shellcheck source=window_driving.sh
source "$source_dir/tests/e2e/window_driving.sh"
use_test_services "$source_dir"

work=$(mktemp -d -t tavolen-e2e.XXXXXX)
app_pid=
rec_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$rec_pid" ] && kill "$rec_pid" 2>/dev/null
  [ -n "${own_services:-}" ] && stop_test_services
  rm -rf "$work"
}
trap cleanup EXIT

parec --format=s16le --rate=48000 --channels=1 --latency-msec=3 -d "$TAVOLEN_TEST_SINK.monitor" \
  >"$work/capture.raw" 2>"$work/parec.log" &
rec_pid=$!

"$program" >"$work/program.log" 2>&1 &
app_pid=$!

volume=$(window_titled "スピーカの音量設定 [Tavolen]") || fail "the volume dialog did not appear"
# The main window shows only once the volume dialog has been closed.
for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
  [ "$w" = "$volume" ] && continue
  if xprop -id "$w" _NET_WM_NAME 2>/dev/null | grep -q 'Tavolen ver 1.010'; then
    fail "the main window showed before the volume dialog closed"
  fi
done
press_in "$volume" Return
main=$(window_titled "Tavolen ver 1.010") || fail "the main window did not appear after the volume dialog"
xprop -id "$main" _NET_WM_ICON | grep -q 'Icon (' || fail "the main window has no icon"
sleep 0.5

press_in "$main" space
# 400 ms before the sequence, 2 s of it, 100 ms after.
sleep 3
press_in "$main" 0
answer=$(window_titled "8000 Hzのチェック") || fail "no answer dialog titled for 8000 Hz"
sleep 0.3
press_in "$answer" Escape
window_gone "$answer" || fail "Esc did not close the answer dialog"
sleep 0.3
press_in "$main" Escape

ended_with_success || fail "Esc in the main window did not end the program with status 0"

sleep 0.3
kill "$rec_pid"
wait "$rec_pid" 2>/dev/null || true
rec_pid=
python3 "$source_dir/tests/e2e/analyse_capture.py" --frequency 8000 "$work/capture.raw" || fail "the recording is not a check and a buzz"
echo "PASS"
