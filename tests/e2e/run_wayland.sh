#!/usr/bin/env bash
# The real program on Wayland (GDK_BACKEND=wayland), under weston nested in the test display (its
# X11 backend gives a seat; the headless one has none). Keys go to weston's X window, which hands
# them to the focused Wayland client. Wayland tells other programs nothing of a client's windows:
# they are found in the program's accessible tree (window_shown.py). Enter finishes the volume
# dialog, Space then "0" plays a check at 8000 Hz and opens its answer dialog, Esc closes it; G
# opens the results window, where Up and Space run the check as in the main window and Esc
# closes the results window alone; "0" answers that check in the main window, and Esc ends the
# program with status 0. The first check and its buzz are recorded from the capture sink and
# checked as in run_main_window.sh. Weston hands the keyboard back only once a closed window has
# faded out: the keys wait until the window they are for has it.
#
# Usage: run_wayland.sh <tavolen binary> <source dir> <build dir>
set -euo pipefail

if [ -z "${TAVOLEN_IN_BUS:-}" ]; then
  # A D-Bus session of its own for the accessible tree: this script again, inside it.
  TAVOLEN_IN_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
unset NO_AT_BRIDGE

# shellcheck disable=SC2034  # used by driver.sh
program=$1
source_dir=$2
# shellcheck source=driver.sh
source "$source_dir/tests/e2e/driver.sh"

socket=tavolen-wayland-$$
# Without --idle-time=0 weston locks its screen after a while.
weston --backend=x11-backend.so --use-pixman --socket="$socket" --idle-time=0 --width=1024 --height=768 \
  >"$work/weston.log" 2>&1 &
stop_at_exit $!
socket_ready() { [ -S "$XDG_RUNTIME_DIR/$socket" ]; }
within_10s socket_ready || { cat "$work/weston.log"; fail "weston did not start"; }
compositor_window() { xdotool search --class '^Weston Compositor$' 2>/dev/null | head -n1; }
weston_window=$(within_10s compositor_window) || fail "weston's window did not appear"
# Keys reach weston's window while the pointer is over it (there is no window manager).
xdotool mousemove --window "$weston_window" 512 384
xdotool windowfocus --sync "$weston_window" 2>/dev/null || true
# Keys go to whichever Wayland window weston has focused.
type_keys() { xdotool key --delay 30 "$@"; }
shown() { /usr/bin/python3 "$source_dir/tests/a11y/window_shown.py" "$@"; }

parec --format=s16le --rate=48000 --channels=1 --latency-msec=3 -d "$TAVOLEN_TEST_SINK.monitor" \
  >"$work/capture.raw" 2>"$work/parec.log" &
rec_pid=$!

env -u DISPLAY GDK_BACKEND=wayland WAYLAND_DISPLAY="$socket" "$program" >"$work/program.log" 2>&1 &
app_pid=$!

shown --active "スピーカの音量設定 [Tavolen]" || fail "the volume dialog did not appear"
type_keys Return
shown --active "$app_title" || fail "the main window did not appear after the volume dialog"
type_keys space 0
shown --active "8000 Hzのチェック" || fail "no answer dialog titled for 8000 Hz"
type_keys Escape
shown --gone "8000 Hzのチェック" || fail "Esc did not close the answer dialog"
# Every sound so far has been played by now: the program plays synchronously.
kill "$rec_pid"
wait "$rec_pid" 2>/dev/null || true
rec_pid=

# Weston gives the keyboard back to the main window once the dialog has faded out.
shown --active "$app_title" || fail "the main window did not get the keyboard back"
type_keys g
shown --active "チェックの経過 [Tavolen]" || fail "G did not open the results window"
# The results window may open over the main window and has the keyboard: its keys run the check.
# Up raises the frequency, Space starts a check there, Esc closes the results window alone.
type_keys Up
shown --containing "現在の周波数: 7100 Hz" "$app_title" || fail "Up in the results window did not raise the frequency"
type_keys space Escape
shown --gone "チェックの経過 [Tavolen]" || fail "Esc did not close the results window"
program_gone && fail "Esc in the results window ended the program"
# The check started from the results window is answered in the main window.
shown --active "$app_title" || fail "the main window did not get the keyboard back"
type_keys 0
shown --active "7100 Hzのチェック" || fail "Space in the results window started no check at 7100 Hz"
type_keys Escape
shown --gone "7100 Hzのチェック" || fail "Esc did not close the second answer dialog"
shown --active "$app_title" || fail "the main window did not get the keyboard back"
type_keys Escape
program_ends "Esc in the main window"

python3 "$source_dir/tests/e2e/analyse_capture.py" --frequency 8000 "$work/capture.raw" ||
  fail "the recording is not a check and a buzz"
echo "PASS"
