#!/usr/bin/env bash
# The real program with no sound output at all: no PulseAudio server answers and ALSA's default
# device names a card that does not exist. Space must bring up the stop message instead of a
# question; once it is closed the window looks exactly as before (the figures did not move), a
# digit answers nothing, and Space tries again with the same message. Esc then ends the program.
#
# Usage: run_no_output.sh <tavolen binary> <source dir> <build dir>
# Uses the virtual display named by DISPLAY, or starts its own services when it is not set.
set -euo pipefail

program=$1
source_dir=$2

# shellcheck source=window_driving.sh
source "$source_dir/tests/e2e/window_driving.sh"
use_test_services "$source_dir"

work=$(mktemp -d -t tavolen-e2e.XXXXXX)
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "${own_services:-}" ] && stop_test_services
  rm -rf "$work"
}
trap cleanup EXIT

# The main window's pixels equal those of $1, waited for up to 5 s (a repaint may still be due).
looks_as_before() {
  local before=$1 tries
  for tries in $(seq 50); do
    import -window "$main" "$work/now.png"
    [ "$(compare -metric AE "$before" "$work/now.png" null: 2>&1)" = 0 ] && return 0
    sleep 0.1
  done
  return 1
}

# No server at this address, and a default ALSA device on a card that is not there.
printf 'pcm.!default {\n  type hw\n  card "tavolen_no_such_card"\n}\n' >"$work/no-device.conf"
PULSE_SERVER="unix:$work/no-server" ALSA_CONFIG_PATH="$work/no-device.conf" "$program" >"$work/program.log" 2>&1 &
app_pid=$!

volume=$(window_titled "スピーカの音量設定 [Tavolen]") || fail "the volume dialog did not appear"
press_in "$volume" Return
main=$(window_titled "Tavolen ver 1.010") || fail "the main window did not appear"
# Pointer and focus as they will be after the keys below (the start button focused, its ring
# showing), so that only a change of the window's content can make a difference.
press_in "$main" Tab shift+Tab
sleep 0.5
import -window "$main" "$work/before.png"

for attempt in 1 2; do
  press_in "$main" space
  box=$(window_other_than "$main") || fail "attempt $attempt: Space showed no message"
  sleep 0.3
  press_in "$box" Return
  window_gone "$box" || fail "attempt $attempt: Enter did not close the message"
  # No answer is pending: a digit and don't know do nothing (a wrong answer would open a dialog).
  press_in "$main" 1 2 0
  sleep 0.5
  for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    [ "$w" = "$main" ] || fail "attempt $attempt: an answer was taken (another window opened)"
  done
  looks_as_before "$work/before.png" || fail "attempt $attempt: the window changed (figures moved?)"
done

press_in "$main" Escape
ended_with_success || fail "Esc in the main window did not end the program with status 0"
echo "PASS"
