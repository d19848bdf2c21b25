#!/usr/bin/env bash
# The program read and driven as a screen reader does, over AT-SPI (read_tree.py), in a D-Bus
# session of its own with GTK's accessibility bridge on. A warning or critical that GTK, GLib or
# ATK logs meanwhile fails it.
#
# Usage: run_read_tree.sh <tavolen binary> <source dir> <build dir>
set -euo pipefail

# shellcheck disable=SC2034  # used by driver.sh
program=$1
source_dir=$2
# shellcheck source=../e2e/driver.sh
source "$source_dir/tests/e2e/driver.sh"

export TAVOLEN_VERSION
TAVOLEN_VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$3/CMakeCache.txt")
export TAVOLEN_PROGRAM_LOG="$work/program.log"
unset NO_AT_BRIDGE
# Debian's own Python, which has the AT-SPI bindings.
dbus-run-session -- /usr/bin/python3 "$source_dir/tests/a11y/read_tree.py" "$program" "$source_dir" ||
  fail "the accessible tree"
if grep -E -- '-(WARNING|CRITICAL) \*\*' "$work/program.log"; then
  fail "warnings while the tree was read"
fi
echo "PASS"
