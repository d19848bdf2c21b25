#!/usr/bin/env bash
# Start-up of the program against a bare wx dialog with 20 buttons (the floor any wx program of
# this size pays), alternating the two for N rounds on a private virtual display that one kept
# client holds open, so the server never resets between runs, with a private sound server for the
# checks. Prints the medians and the ratios of:
#   - exec to the first window mapped, and the resident memory with it up;
#   - the bare dialog linked with the sound libraries, for what loading them at start costs;
#   - for the program: Esc in the volume dialog to the main window mapped, the memory then, and
#     the CPU time of a check driven with keys (Space, "0", Esc on the answer dialog).
#
# Usage: bench/startup.sh [build dir] [rounds] [program]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/.." && pwd)
build=${1:-$top/build}
rounds=${2:-20}
program=${3:-$build/app/tavolen}
probe=$build/bench/tavolen_startup_probe
bare=$build/bench/tavolen_bare_dialog
bare_sound=$build/bench/tavolen_bare_dialog_sound
checks=2

# shellcheck source=../tests/services.sh
source "$top/tests/services.sh"
start_test_services >/dev/null
work=$(mktemp -d -t tavolen-startup.XXXXXX)
hold=
cleanup() {
  [ -n "$hold" ] && kill "$hold" 2>/dev/null
  stop_test_services >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
"$probe" --hold &
hold=$!

# One unmeasured run of each first, so that neither pays for a cold page cache.
"$probe" -- "$bare" >/dev/null
"$probe" -- "$bare_sound" >/dev/null
"$probe" --escape -- "$program" >/dev/null 2>&1
for round in $(seq "$rounds"); do
  "$probe" -- "$bare" >>"$work/bare" 2>/dev/null
  "$probe" -- "$bare_sound" >>"$work/bare_sound" 2>/dev/null
  "$probe" --escape --checks "$checks" -- "$program" >>"$work/program" 2>/dev/null
  printf '.' >&2
done
echo >&2

python3 - "$work/bare" "$work/program" "$work/bare_sound" "$rounds" <<'PY'
import statistics, sys

def read(path):
    runs = []
    for line in open(path):
        run = {}
        for pair in line.split():
            key, value = pair.split("=")
            run.setdefault(key, []).append(float(value))
        runs.append(run)
    return runs

def median(runs, key):
    values = [v for run in runs for v in run.get(key, [])]
    return statistics.median(values) if values else float("nan")

bare, program, bare_sound = read(sys.argv[1]), read(sys.argv[2]), read(sys.argv[3])
b_ms, b_rss = median(bare, "first_ms"), median(bare, "first_rss_kb") / 1024
p_ms, p_rss = median(program, "first_ms"), median(program, "first_rss_kb") / 1024
m_rss = median(program, "main_rss_kb") / 1024
print(f"rounds: {sys.argv[4]} (medians)")
print("| figure | Tavolen | bare dialog | ratio |")
print("|---|---:|---:|---:|")
print(f"| exec → first window mapped | {p_ms:.1f} ms | {b_ms:.1f} ms | {p_ms / b_ms:.2f} |")
print(f"| resident memory with that window up | {p_rss:.1f} MB | {b_rss:.1f} MB | {p_rss / b_rss:.2f} |")
print(f"| resident memory at the main window | {m_rss:.1f} MB | {b_rss:.1f} MB | {m_rss / b_rss:.2f} |")
print(f"| Esc in the volume dialog → main window mapped | {median(program, 'esc_to_main_ms'):.1f} ms | | |")
print(f"| CPU time per check | {median(program, 'check_cpu_ms'):.0f} ms | | |")
s_ms, s_rss = median(bare_sound, "first_ms"), median(bare_sound, "first_rss_kb") / 1024
print(f"\nbare dialog with the sound libraries loaded: {s_ms:.1f} ms ({s_ms - b_ms:+.1f} ms), "
      f"{s_rss:.1f} MB ({s_rss - b_rss:+.1f} MB)")
PY
