# Starts and stops what the tests need: a virtual X display and a private PulseAudio server with a
# 48 kHz mono null sink "cap" whose monitor the playback tests record. Sourced by with_services.sh,
# which gives each test services of its own, and by the benchmarks. Works as root with no sound
# card and no D-Bus. Everything started here is stopped by its pid.

start_test_services() {
  export TAVOLEN_SERVICES_DIR
  TAVOLEN_SERVICES_DIR=$(mktemp -d -t tavolen-services.XXXXXX)
  chmod 700 "$TAVOLEN_SERVICES_DIR"

  # Virtual display: Xvfb picks a free number itself and writes it once it accepts clients, so
  # several suites can start side by side without racing for the same number. Without -noreset it
  # resets whenever its last client leaves, and a program starting just then cannot connect.
  # Nothing here draws through OpenGL, and loading the software renderer for GLX is most of a
  # display's start-up, which every test pays.
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp -extension GLX \
    3>"$TAVOLEN_SERVICES_DIR/display" >"$TAVOLEN_SERVICES_DIR/xvfb.log" 2>&1 &
  TAVOLEN_XVFB_PID=$!
  # Both servers are up within some tens of milliseconds; each wait gives up after 20 s.
  local i
  for i in $(seq 2000); do
    [ -s "$TAVOLEN_SERVICES_DIR/display" ] && break
    kill -0 "$TAVOLEN_XVFB_PID" 2>/dev/null || break
    sleep 0.01
  done
  if [ ! -s "$TAVOLEN_SERVICES_DIR/display" ]; then
    echo "services: the virtual display did not come up:" >&2
    cat "$TAVOLEN_SERVICES_DIR/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$TAVOLEN_SERVICES_DIR/display")"
  export GDK_BACKEND=x11
  # No session bus for the programs under test either: with none named, libdbus starts one for
  # the display (dbus-launch --autolaunch), which outlives the test.
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$TAVOLEN_SERVICES_DIR/no-session-bus"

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
  for i in $(seq 2000); do
    pactl info >/dev/null 2>&1 && break
    kill -0 "$TAVOLEN_PULSE_PID" 2>/dev/null || break
    sleep 0.01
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

# Stops what start_test_services started; quiet and successful when something has already gone,
# so that it is safe in an exit trap under `set -e`. A stopped server is continued to act on it.
stop_test_services() {
  local pid
  for pid in "${TAVOLEN_PULSE_PID:-}" "${TAVOLEN_XVFB_PID:-}"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    kill -CONT "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  TAVOLEN_PULSE_PID= TAVOLEN_XVFB_PID=
  if [ -n "${TAVOLEN_SERVICES_DIR:-}" ]; then
    rm -rf "$TAVOLEN_SERVICES_DIR"
  fi
  return 0
}
