# Driving the real program's windows from outside under the virtual display, as a listener would.
# Sourced by the end-to-end scripts; they set app_pid to the program's pid.

# The shown window of the program whose _NET_WM_NAME is exactly $1 (xdotool cannot match
# non-ASCII names itself), waited for up to 10 s.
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

# A shown window of the program other than those given, waited for up to 10 s.
window_other_than() {
  local tries w known
  for tries in $(seq 200); do
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      known=
      for k in "$@"; do [ "$w" = "$k" ] && known=1; done
      if [ -z "$known" ] && xprop -id "$w" _NET_WM_NAME >/dev/null 2>&1; then
        echo "$w"
        return 0
      fi
    done
    sleep 0.05
  done
  return 1
}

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
