#!/usr/bin/env bash
# Leaving the program while its sound server hangs: a check is started, and once its sequence is
# heard the server is stopped with SIGSTOP, so the sound can go neither on nor off. Esc in the
# main window, and in a second run Ctrl+X, must still end the program within a second, with
# status 0. The server is a private one, so that freezing it disturbs no other test.
#
# Usage: run_quit_while_frozen.sh <tavolen binary> <source dir> <build dir>
set -euo pipefail

# shellcheck disable=SC2034  # used by driver.sh
program=$1
source_dir=$2
# shellcheck source=driver.sh
source "$source_dir/tests/e2e/driver.sh"

chmod 700 "$work"
export PULSE_SERVER="unix:$work/native"
pulse_pid=
stop_server() {
  if [ -n "$pulse_pid" ]; then
    kill "$pulse_pid" 2>/dev/null
    kill -CONT "$pulse_pid" 2>/dev/null
    wait "$pulse_pid" 2>/dev/null || true
  fi
  cleanup
}
trap stop_server EXIT

sound_heard() { [ "$(tr -d '\0' <"$work/capture.raw" | head -c 1 | wc -c)" -gt 0 ]; }
server_up() { pactl info >/dev/null 2>&1; }

# Without DISPLAY, as in tests/services.sh.
XDG_RUNTIME_DIR="$work" env -u DISPLAY pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
  --disable-shm=yes -L "module-null-sink sink_name=frozen rate=48000 channels=1 format=s16le norewinds=1" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$work/native" >"$work/pulse.log" 2>&1 &
pulse_pid=$!
within_10s server_up || fail "the private sound server did not come up"

for quit_key in Escape ctrl+x; do
  parec --format=s16le --rate=48000 --channels=1 --latency-msec=3 -d frozen.monitor \
    >"$work/capture.raw" 2>"$work/parec.log" &
  rec_pid=$!

  start_program
  volume=$(window_titled "スピーカの音量設定 [Tavolen]") || fail "the volume dialog did not appear"
  press_in "$volume" Return
  main=$(window_titled "Tavolen ver 1.010") || fail "the main window did not appear"

  press_in "$main" space
  within_10s sound_heard || fail "the check's sequence was never heard"
  kill -STOP "$pulse_pid"

  press_in "$main" "$quit_key"
  start=$(date +%s%N)
  status=
  while [ $(($(date +%s%N) - start)) -lt 1000000000 ]; do
    if program_gone; then
      wait "$app_pid" && status=0 || status=$?
      break
    fi
    sleep 0.02
  done
  [ -n "$status" ] || fail "$quit_key did not end the program within a second while the server was frozen"
  app_pid=
  [ "$status" = 0 ] || fail "after $quit_key the program ended with status $status"

  kill -CONT "$pulse_pid"
  kill "$rec_pid"
  wait "$rec_pid" 2>/dev/null || true
  rec_pid=
done
echo "PASS"
