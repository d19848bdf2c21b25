#!/usr/bin/env bash
# The real program, driven from outside like a listener would: the start-up volume dialog is
# finished with Enter, Space plays a check at 8000 Hz, "0" (don't know, typed while the sequence
# plays, so taken once it has finished) plays the buzz and opens the answer dialog titled for
# 8000 Hz, Esc closes it and Esc again ends the program with status 0. No sound library is
# mapped before the first sound. The capture sink is recorded throughout and the recording
# checked by analyse_capture.py.
#
# Usage: run_main_window.sh <tavolen binary> <source dir> <build dir>
# Runs under a virtual display and sound server of its own (tests/with_services.sh), which it
# starts itself when run by hand.
set -euo pipefail

# shellcheck disable=SC2034  # used by driver.sh
program=$1
source_dir=$2
# shellcheck source=driver.sh
source "$source_dir/tests/e2e/driver.sh"

parec --format=s16le --rate=48000 --channels=1 --latency-msec=3 -d "$TAVOLEN_TEST_SINK.monitor" \
  >"$work/capture.raw" 2>"$work/parec.log" &
rec_pid=$!

start_program

volume=$(window_titled "スピーカの音量設定 [Tavolen]") || fail "the volume dialog did not appear"
# The sound libraries are opened by the first sound, not at start.
if grep -E 'libpulse|libasound' "/proc/$app_pid/maps" >"$work/sound-libraries"; then
  fail "sound libraries mapped before any sound: $(awk '{print $6}' "$work/sound-libraries" | sort -u)"
fi
# The main window shows only once the volume dialog has been closed.
for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
  [ "$w" = "$volume" ] && continue
  if xprop -id "$w" _NET_WM_NAME 2>/dev/null | grep -qF "$app_title"; then
    fail "the main window showed before the volume dialog closed"
  fi
done
# A desktop links both windows to the launcher org.example.Tavolen.desktop by their class, and
# shows the program's icon for each.
desktop_id=org.example.Tavolen
wm_class="WM_CLASS(STRING) = \"$desktop_id\", \"$desktop_id\""
[ "$(xprop -id "$volume" WM_CLASS)" = "$wm_class" ] || fail "volume dialog: $(xprop -id "$volume" WM_CLASS)"
xprop -id "$volume" _NET_WM_ICON | grep -q 'Icon (' || fail "the volume dialog has no icon"
press_in "$volume" Return
main=$(window_titled "$app_title") || fail "the main window did not appear after the volume dialog"
[ "$(xprop -id "$main" WM_CLASS)" = "$wm_class" ] || fail "main window: $(xprop -id "$main" WM_CLASS)"
xprop -id "$main" _NET_WM_ICON | grep -q 'Icon (' || fail "the main window has no icon"

press_in "$main" space 0
answer=$(window_titled "8000 Hzのチェック") || fail "no answer dialog titled for 8000 Hz"
press_in "$answer" Escape
window_gone "$answer" || fail "Esc did not close the answer dialog"
press_in "$main" Escape
program_ends "Esc in the main window"

# Every sound has been played by now: the program plays synchronously.
stop_pid "$rec_pid"
rec_pid=
python3 "$source_dir/tests/e2e/analyse_capture.py" --frequency 8000 "$work/capture.raw" || fail "the recording is not a check and a buzz"
echo "PASS"
