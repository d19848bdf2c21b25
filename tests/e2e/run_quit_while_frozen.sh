#!/usr/bin/env bash
# Leaving the program while its sound server hangs: a check is started, and once its sequence is
# heard the server is stopped with SIGSTOP, so the sound can go neither on nor off. Esc in the
# main window, and in a second run Ctrl+X, must still end the program within a second, with
# status 0. The server is a private one, so that freezing it disturbs no other test.
#
# Usage: run_quit_while_frozen.sh <tavolen binary> <source dir> <build dir>
# Uses the virtual display named by DISPLAY, or starts the test services when it is not set.
set -euo pipefail

program=$1
source_dir=$2

if [ -z "${DISPLAY:-}" ]; then
  # shellcheck source=../services.sh
  source "$source_dir/tests/services.sh"
  start_test_services
  own_services=1
fi
export GDK_BACKEND=x11

work=$(mktemp -d -t tavolen-frozen.XXXXXX)
chmod 700 "$work"
server="unix:$work/native"
pulse_pid=
app_pid=
rec_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$rec_pid" ] && kill "$rec_pid" 2>/dev/null
  if [ -n "$pulse_pid" ]; then
    kill "$pulse_pid" 2>/dev/null
    kill -CONT "$pulse_pid" 2>/dev/null
    wait "$pulse_pid" 2>/dev/null
  fi
  [ -n "${own_services:-}" ] && stop_test_services
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- program output"
  grep -v -e '^$' -e 'Gtk-WARNING' -e '^(tavolen' "$work/program.log" 2>/dev/null || true
  exit 1
}

# Waits up to 10 s for a command to succeed.
wait_until() {
  local tries
  for tries in $(seq 200); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

window_titled() {
  local title=$1 tries w
  for tries in $(seq 200); do
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      if [ "$(xprop -id "$w" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$title\"" ]; then
        echo "$w"
        return 0
      fi
    done
    sleep 0.05
  done
  return 1
}

# Without a window manager the keyboard follows the pointer: put both on the window.
press_in() {
  local w=$1
  shift
  xdotool mousemove --window "$w" 5 5
  xdotool windowfocus --sync "$w" 2>/dev/null || true
  xdotool key --delay 30 "$@"
}

sound_heard() {
  [ "$(tr -d '\0' <"$work/capture.raw" | head -c 1 | wc -c)" -gt 0 ]
}

XDG_RUNTIME_DIR="$work" pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
  --disable-shm=yes -L "module-null-sink sink_name=frozen rate=48000 channels=1 format=s16le norewinds=1" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$work/native" >"$work/pulse.log" 2>&1 &
pulse_pid=$!
wait_until pactl -s "$server" info >/dev/null 2>&1 || fail "the private sound server did not come up"

for quit_key in Escape ctrl+x; do
  : >"$work/capture.raw"
  parec -s "$server" --format=s16le --rate=48000 --channels=1 --latency-msec=3 -d frozen.monitor \
    >"$work/capture.raw" 2>"$work/parec.log" &
  rec_pid=$!

  PULSE_SERVER=$server "$program" >"$work/program.log" 2>&1 &
  app_pid=$!
  volume=$(window_titled "スピーカの音量設定 [Tavolen]") || fail "the volume dialog did not appear"
  press_in "$volume" Return
  main=$(window_titled "Tavolen ver 1.010") || fail "the main window did not appear"

  press_in "$main" space
  wait_until sound_heard || fail "the check's sequence was never heard"
  kill -STOP "$pulse_pid"

  press_in "$main" "$quit_key"
  start=$(date +%s%N)
  status=
  while [ $(( $(date +%s%N) - start )) -lt 1000000000 ]; do
    if ! kill -0 "$app_pid" 2>/dev/null; then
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
