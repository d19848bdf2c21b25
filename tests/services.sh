# Starts and stops what the tests need: a virtual X display and a private PulseAudio server with a
# 48 kHz mono null sink "cap" whose monitor the playback tests record. Sourced by scripts/test.
# Works as root with no sound card and no D-Bus. Everything started here is stopped by its pid.

start_test_services() {
  TAVOLEN_SERVICES_DIR=$(mktemp -d -t tavolen-services.XXXXXX)
  chmod 700 "$TAVOLEN_SERVICES_DIR"

  # Virtual display: Xvfb picks a free number itself and writes it once it accepts clients, so
  # several suites can start side by side without racing for the same number. Without -noreset it
  # resets whenever its last client leaves, and a program starting just then cannot connect.
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$TAVOLEN_SERVICES_DIR/display" \
    >"$TAVOLEN_SERVICES_DIR/xvfb.log" 2>&1 &
  TAVOLEN_XVFB_PID=$!
  local i
  for i in $(seq 200); do
    [ -s "$TAVOLEN_SERVICES_DIR/display" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$TAVOLEN_SERVICES_DIR/display")"
  export GDK_BACKEND=x11

  # Sound server with its own runtime directory, so it neither finds nor disturbs a user's one.
  # Without shared memory: PulseAudio 16 aborts (memblock_replace_import) when a client that
  # played into a sink leaves while the sink's monitor is being recorded, as the tests do.
  export XDG_RUNTIME_DIR="$TAVOLEN_SERVICES_DIR/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # Without DISPLAY: D-Bus would start a session bus for the display, where the first sound server
  # takes its name and every other one started on the display (the tests start their own) gives up.
  env -u DISPLAY pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --disable-shm=yes \
    -L module-native-protocol-unix \
    -L "module-null-sink sink_name=cap rate=48000 channels=1 format=s16le norewinds=1" \
    -L "module-always-sink" \
    >"$TAVOLEN_SERVICES_DIR/pulse.log" 2>&1 &
  TAVOLEN_PULSE_PID=$!
  for i in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.05
  done
  # Exported even when the server is missing, so that the playback tests fail instead of skipping.
  if ! pactl set-default-sink cap >/dev/null 2>&1; then
    echo "services: the sound server did not come up:" >&2
    cat "$TAVOLEN_SERVICES_DIR/pulse.log" >&2
  fi
  export TAVOLEN_TEST_SINK=cap

  # The program keeps its history under the data folder: the tests keep theirs here, never in the
  # user's own.
  export XDG_DATA_HOME="$TAVOLEN_SERVICES_DIR/data"
  mkdir -p "$XDG_DATA_HOME"
  # The program reads its settings (the ear under test) and GTK its own and its bookmarks from the
  # config folder: an empty one of the tests' own, never the user's, which the ordinary user some
  # saving tests become can read too (a folder GTK cannot open is a
  # warning, and a warning fails a window test). gtk-3.0 is made here, as GTK would make it 700.
  chmod 711 "$TAVOLEN_SERVICES_DIR"
  export XDG_CONFIG_HOME="$TAVOLEN_SERVICES_DIR/config"
  mkdir -m 755 -p "$XDG_CONFIG_HOME" "$XDG_CONFIG_HOME/gtk-3.0"
}

stop_test_services() {
  [ -n "${TAVOLEN_PULSE_PID:-}" ] && kill "$TAVOLEN_PULSE_PID" 2>/dev/null && wait "$TAVOLEN_PULSE_PID" 2>/dev/null
  [ -n "${TAVOLEN_XVFB_PID:-}" ] && kill "$TAVOLEN_XVFB_PID" 2>/dev/null && wait "$TAVOLEN_XVFB_PID" 2>/dev/null
  [ -n "${TAVOLEN_SERVICES_DIR:-}" ] && rm -rf "$TAVOLEN_SERVICES_DIR"
  return 0
}
