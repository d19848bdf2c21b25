#!/usr/bin/env bash
# The real program's keys after the sound menu's items, which disable the focused button while
# they play: Alt+S then C plays the continuous tone, and Space and "0" typed meanwhile still run a
# check and open its answer dialog; the same after Alt+S then N (silence) with "+"; then Alt+F
# still opens the File menu, and Esc ends the program.
#
# Usage: run_keys_after_menus.sh <tavolen binary> <source dir> <build dir>
# Runs under a virtual display and sound server of its own (tests/with_services.sh), which it
# starts itself when run by hand.
set -euo pipefail

# shellcheck disable=SC2034  # used by driver.sh
program=$1
source_dir=$2
# shellcheck source=driver.sh
source "$source_dir/tests/e2e/driver.sh"

start_program
volume=$(window_titled "スピーカの音量設定 [Tavolen]") || fail "the volume dialog did not appear"
press_in "$volume" Return
main=$(window_titled "$app_title") || fail "the main window did not appear after the volume dialog"

# $1: the sound item's letter, $2: the key that starts the check, $3: what the item is.
check_after_sound_item() {
  press_in "$main" alt+s
  popup_opens || fail "Alt+S did not open the Sound menu"
  press "$1"
  popup_closes || fail "$1 did not close the Sound menu"
  # Typed while the sound plays: taken once it has finished, as if typed afterwards.
  press_in "$main" "$2" 0
  local answer
  answer=$(window_titled "* Hzのチェック" like) || fail "$2 after the $3 started no check"
  press_in "$answer" Escape
  window_gone "$answer" || fail "Esc did not close the answer dialog"
}
check_after_sound_item c space "continuous tone"
check_after_sound_item n plus "silence"

press_in "$main" alt+f
popup_opens || fail "Alt+F did not open the File menu"
press Escape
popup_closes || fail "Esc did not close the File menu"
press_in "$main" Escape
program_ends "Esc in the main window"
echo "PASS"
