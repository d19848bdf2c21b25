#!/usr/bin/env bash
# The real program with no sound output at all: no PulseAudio server answers and ALSA's default
# device names a card that does not exist. Space must bring up the stop message instead of a
# question; once it is closed the window looks exactly as before (the figures did not move), a
# digit answers nothing, and Space tries again with the same message. Esc then ends the program.
#
# Usage: run_no_output.sh <tavolen binary> <source dir> <build dir>
# Runs under a virtual display of its own (tests/with_services.sh), which it starts itself when
# run by hand.
set -euo pipefail

# shellcheck disable=SC2034  # used by driver.sh
program=$1
source_dir=$2
# shellcheck source=driver.sh
source "$source_dir/tests/e2e/driver.sh"

# A shown window of the program other than the main window: the message box.
other_window() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    [ "$w" != "$main" ] && echo "$w" && return 0
  done
  return 1
}
no_other_window() { ! other_window >/dev/null; }

# The main window's pixels equal those of before.png (a repaint may still be due).
looks_as_before() {
  import -window "$main" "$work/now.png"
  [ "$(compare -metric AE "$work/before.png" "$work/now.png" null: 2>&1)" = 0 ]
}

# No server at this address, and a default ALSA device on a card that is not there.
printf 'pcm.!default {\n  type hw\n  card "tavolen_no_such_card"\n}\n' >"$work/no-device.conf"
export PULSE_SERVER="unix:$work/no-server" ALSA_CONFIG_PATH="$work/no-device.conf"
start_program

volume=$(window_titled "スピーカの音量設定 [Tavolen]") || fail "the volume dialog did not appear"
press_in "$volume" Return
main=$(window_titled "$app_title") || fail "the main window did not appear"
# Pointer and focus as they will be after the keys below (the start button focused, its ring
# showing), so that only a change of the window's content can make a difference.
press_in "$main" Tab shift+Tab
within_10s no_other_window || fail "a window besides the main window is open"
sleep 0.5  # the focus ring's repaint has no event to wait for
import -window "$main" "$work/before.png"

for attempt in 1 2; do
  press_in "$main" space
  box=$(within_10s other_window) || fail "attempt $attempt: Space showed no message"
  press_in "$box" Return
  window_gone "$box" || fail "attempt $attempt: Enter did not close the message"
  # No answer is pending: digits and don't know do nothing (a wrong answer would open a dialog,
  # a right one would move the figures).
  press_in "$main" 1 2 0
  within_10s looks_as_before || fail "attempt $attempt: the window changed (figures moved?)"
  other_window >/dev/null && fail "attempt $attempt: an answer was taken (another window opened)"
done

press_in "$main" Escape
program_ends "Esc in the main window"
echo "PASS"
