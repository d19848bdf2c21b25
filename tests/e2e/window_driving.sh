# Driving the real program's windows from outside under the virtual display, as a listener would.
# Sourced by the end-to-end scripts; they set app_pid to the program's pid.

# Uses the virtual display and sound server named by DISPLAY, XDG_RUNTIME_DIR and
# TAVOLEN_TEST_SINK, or starts its own (own_services=1, stopped by stop_test_services).
use_test_services() {
  local source_dir=$1
  if [ -z "${DISPLAY:-}" ] || [ -z "${XDG_RUNTIME_DIR:-}" ] || [ -z "${TAVOLEN_TEST_SINK:-}" ]; then
    # shellcheck source=../services.sh
    source "$source_dir/tests/services.sh"
    start_test_services
    own_services=1
  fi
  export GDK_BACKEND=x11
}

# Ends the test with a reason and what the program wrote to "$work/program.log".
fail() {
  echo "FAIL: $*"
  echo "--- program output"
  grep -v -e '^$' -e 'Gtk-WARNING' -e '^(tavolen' "$work/program.log" 2>/dev/null || true
  exit 1
}

# The first shown window of the program for which `$1 window args...` succeeds, waited for up to
# 10 s.
find_window() {
  local test=$1 tries w
  shift
  for tries in $(seq 200); do
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      if "$test" "$w" "$@"; then
        echo "$w"
        return 0
      fi
    done
    sleep 0.05
  done
  return 1
}

# xdotool cannot match non-ASCII names itself.
titled() { [ "$(xprop -id "$1" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$2\"" ]; }
not_one_of() {
  local w=$1 k
  shift
  for k in "$@"; do [ "$w" = "$k" ] && return 1; done
  xprop -id "$w" _NET_WM_NAME >/dev/null 2>&1
}

# The window whose _NET_WM_NAME is exactly $1.
window_titled() { find_window titled "$1"; }
# A window other than those given: the dialog that has just opened.
window_other_than() { find_window not_one_of "$@"; }

window_gone() {
  local w=$1 tries
  for tries in $(seq 200); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'IsViewable' || return 0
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

# Waits up to $1 seconds for the command that follows to succeed.
wait_until() {
  local limit=$1 tries
  shift
  for tries in $(seq $((limit * 20))); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
