# Finding and driving the program's windows from outside, for the end-to-end scripts (sourced;
# they set app_pid to the program's process).

# A shown window of the program whose _NET_WM_NAME is exactly $1 (xdotool cannot match non-ASCII
# names itself) and which is not $2, waited for up to 10 s.
window_titled() {
  local title=$1 other=${2:-} tries w
  for tries in $(seq 200); do
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      [ "$w" = "$other" ] && continue
      if [ "$(xprop -id "$w" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$title\"" ]; then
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

# The program has ended, within 5 s, with status 0; app_pid is cleared once it has ended.
ended_with_success() {
  local tries status=
  for tries in $(seq 100); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      wait "$app_pid" && status=0 || status=$?
      app_pid=
      [ "$status" = 0 ]
      return
    fi
    sleep 0.05
  done
  return 1
}
