#!/usr/bin/env bash
# Leaving the program while its sound server hangs (stopped with SIGSTOP, so nothing can go on or
# off): Esc, Ctrl+X or the close box of the main window must still end the program within a
# second, with status 0. The server freezes once a check's sequence is heard (Esc, Ctrl+X); while
# idle, so that the next check waits on its question of the output, left 0.2 s after Space (Esc);
# and before anything has played, while the program's first question of the output waits (the
# close box). The server is a private one, so that freezing it disturbs no other test.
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
sound_heard() { [ "$(tr -d '\0' <"$work/capture.raw" | head -c 1 | wc -c)" -gt 0 ]; }
server_up() { pactl info >/dev/null 2>&1; }

# Without DISPLAY, as in tests/services.sh.
XDG_RUNTIME_DIR="$work" env -u DISPLAY pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
  --disable-shm=yes -L "module-null-sink sink_name=frozen rate=48000 channels=1 format=s16le norewinds=1" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$work/native" >"$work/pulse.log" 2>&1 &
pulse_pid=$!
stop_at_exit "$pulse_pid"
within_10s server_up || fail "the private sound server did not come up"

# Has the program connected to the server? (pactl and parec are clients too.)
program_connected() { pactl list short clients 2>/dev/null | grep -q 'tavolen$'; }

# Each case: when the server freezes, then how the program is left.
for case in heard:Escape heard:ctrl+x asked:Escape idle:close; do
  freeze=${case%%:*}
  quit=${case#*:}
  parec --format=s16le --rate=48000 --channels=1 --latency-msec=3 -d frozen.monitor \
    >"$work/capture.raw" 2>"$work/parec.log" &
  rec_pid=$!

  start_program
  volume=$(window_titled "スピーカの音量設定 [Tavolen]") || fail "the volume dialog did not appear"
  [ "$freeze" = idle ] && kill -STOP "$pulse_pid"
  press_in "$volume" Return
  main=$(window_titled "$app_title") || fail "the main window did not appear"

  case $freeze in
    heard)
      press_in "$main" space
      within_10s sound_heard || fail "the check's sequence was never heard"
      kill -STOP "$pulse_pid"
      ;;
    asked)
      within_10s program_connected || fail "the program never connected to the server"
      kill -STOP "$pulse_pid"
      press_in "$main" space
      sleep 0.2
      ;;
  esac

  if [ "$quit" = close ]; then
    python3 "$source_dir/tests/e2e/close_window.py" "$main" || fail "the close box could not be clicked"
  else
    press_in "$main" "$quit"
  fi
  start=$(date +%s%N)
  status=
  while [ $(($(date +%s%N) - start)) -lt 1000000000 ]; do
    if program_gone; then
      wait "$app_pid" && status=0 || status=$?
      break
    fi
    sleep 0.02
  done
  [ -n "$status" ] || fail "$case: leaving did not end the program within a second while the server was frozen"
  echo "$case: the program ended $((($(date +%s%N) - start) / 1000000)) ms after it was left"
  app_pid=
  [ "$status" = 0 ] || fail "$case: the program ended with status $status"

  # A server or recorder that has gone meanwhile shows in the next round (nothing heard).
  kill -CONT "$pulse_pid" 2>/dev/null || true
  stop_pid "$rec_pid"
  rec_pid=
done
echo "PASS"
