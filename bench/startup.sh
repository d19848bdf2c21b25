#!/usr/bin/env bash
# Start-up of the program against a bare wx dialog with 20 buttons (the floor any wx program of
# this size pays), alternating the two for N rounds on a private virtual display that one kept
# client holds open, so the server never resets between runs, with a private sound server for the
# checks. Prints the medians and the ratios of:
#   - exec to the first window mapped, the CPU time spent until then (steadier than the wall
#     time on a loaded machine), and the resident memory with that window up;
#   - the same against the bare dialog showing the volume dialog's Japanese texts in its two
#     faces (--japanese), the floor of a program that starts on that dialog;
#   - the bare dialog linked with the sound libraries, for what loading them at start costs;
#   - for the program: Esc in the volume dialog to the main window mapped, the memory then, and
#     the CPU time of a check driven with keys (Space, "0", Esc on the answer dialog).
#
# Usage: [CHECKS=K] bench/startup.sh [build dir] [rounds] [program ...]
# Several programs (say, builds before and after a change) alternate in the same rounds and get a
# column each; the default is the program of the build.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/.." && pwd)
build=${1:-$top/build}
rounds=${2:-20}
shift 2 || shift $#
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=("$build/app/tavolen")
probe=$build/bench/tavolen_startup_probe
bare=$build/bench/tavolen_bare_dialog
bare_sound=$build/bench/tavolen_bare_dialog_sound
checks=${CHECKS:-2}  # checks driven per program and round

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

# One unmeasured run of each first, so that none pays for a cold page cache.
"$probe" -- "$bare" >/dev/null
"$probe" -- "$bare" --japanese >/dev/null
"$probe" -- "$bare_sound" >/dev/null
for i in "${!programs[@]}"; do
  "$probe" --escape -- "${programs[$i]}" >/dev/null 2>&1
done
for round in $(seq "$rounds"); do
  "$probe" -- "$bare" >>"$work/bare" 2>/dev/null
  "$probe" -- "$bare" --japanese >>"$work/bare_ja" 2>/dev/null
  "$probe" -- "$bare_sound" >>"$work/bare_sound" 2>/dev/null
  for i in "${!programs[@]}"; do
    "$probe" --escape --checks "$checks" -- "${programs[$i]}" >>"$work/program$i" 2>/dev/null
  done
  printf '.' >&2
done
echo >&2

names=()
for i in "${!programs[@]}"; do names+=("${programs[$i]}" "$work/program$i"); done
python3 - "$rounds" "$work/bare" "$work/bare_ja" "$work/bare_sound" "${names[@]}" <<'PY'
import statistics, sys

def read(path):
    values = {}
    for line in open(path):
        for pair in line.split():
            key, value = pair.split("=")
            values.setdefault(key, []).append(float(value))
    return values

def median(runs, key, scale=1.0):
    return statistics.median(runs[key]) / scale if runs.get(key) else float("nan")

rounds, bare, bare_ja, bare_sound = sys.argv[1], read(sys.argv[2]), read(sys.argv[3]), read(sys.argv[4])
programs = [(sys.argv[i], read(sys.argv[i + 1])) for i in range(5, len(sys.argv), 2)]

print(f"rounds: {rounds} (medians)")
for n, (name, _) in enumerate(programs, 1):
    print(f"program {n}: {name}")
rows = [
    ("exec → first window mapped", "first_ms", 1, "first_ms", "ms"),
    ("CPU time until then", "first_cpu_ms", 1, "first_cpu_ms", "ms"),
    ("resident memory with that window up", "first_rss_kb", 1024, "first_rss_kb", "MB"),
    ("resident memory at the main window", "main_rss_kb", 1024, "first_rss_kb", "MB"),
    ("Esc in the volume dialog → main window mapped", "esc_to_main_ms", 1, None, "ms"),
    ("CPU time per check", "check_cpu_ms", 1, None, "ms"),
]
for title, floor_runs in (("the bare dialog", bare), ("the bare dialog in Japanese (--japanese)", bare_ja)):
    print(f"\nratios against {title}")
    print("| figure | floor | " + " | ".join(f"program {n}" for n in range(1, len(programs) + 1)) + " |")
    print("|---|---:|" + "---:|" * len(programs))
    for label, key, scale, floor_key, unit in rows:
        floor = median(floor_runs, floor_key, scale) if floor_key else None
        cells = []
        if not any(runs.get(key) for _, runs in programs):
            continue  # not measured in this run (CHECKS=0)
        for _, runs in programs:
            value = median(runs, key, scale)
            cells.append(f"{value:.1f} {unit}" + (f" ({value / floor:.2f})" if floor else ""))
        base = f"{floor:.1f} {unit}" if floor else ""
        print(f"| {label} | {base} | " + " | ".join(cells) + " |")
b_ms, b_rss = median(bare, "first_ms"), median(bare, "first_rss_kb", 1024)
s_ms, s_rss = median(bare_sound, "first_ms"), median(bare_sound, "first_rss_kb", 1024)
print(f"\nbare dialog with the sound libraries loaded: {s_ms:.1f} ms ({s_ms - b_ms:+.1f} ms), "
      f"{s_rss:.1f} MB ({s_rss - b_rss:+.1f} MB)")
PY
