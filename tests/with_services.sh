#!/usr/bin/env bash
# Runs a command under test services of its own (services.sh: a virtual display, a private sound
# server with the capture sink "cap", empty data and config folders), started for it alone and
# stopped by their pids when it ends. So window, sound and end-to-end tests run side by side: none
# sees another's windows or keys, and what one records is its own sound. Exits with the command's
# status; a test's time limit that ends this script ends the command and the services too.
# Usage: with_services.sh COMMAND [ARGUMENT...]
set -uo pipefail
# Listing a test program's tests (CTest's discovery) opens no window and plays nothing.
case " $* " in
  *" --gtest_list_tests "*) exec "$@" ;;
esac
# shellcheck source=tests/services.sh
source "$(dirname "${BASH_SOURCE[0]}")/services.sh"
if ! start_test_services; then
  stop_test_services
  exit 1
fi
"$@" &
child=$!
trap 'kill -TERM "$child" 2>/dev/null' TERM INT HUP
# A trapped signal ends `wait` early: wait on until the command has really ended.
wait "$child"
status=$?
while kill -0 "$child" 2>/dev/null; do
  wait "$child"
  status=$?
done
stop_test_services
exit "$status"
