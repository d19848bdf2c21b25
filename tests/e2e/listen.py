#!/usr/bin/env python3
"""A listener for the end-to-end tests, hearing the capture sink's recording instead of sound.

Waits (up to --deadline seconds) until the recording, from byte --from on, holds one whole check
sequence: 200 ms tones on the 400 ms grid. Prints its frequency, worked out from the zero crossings
of its tones, and the answer of a listener whose limit is --limit Hz: the number of tones when the
frequency lies below it, 0 ("don't know") otherwise. Exits with 1 and the reason when no sequence
comes in time.

With --quiet it waits instead until the recording from --from on holds a sound and, after it,
150 ms of silence: the verdict sound has played.
"""

import argparse
import array
import os
import sys
import time

RATE = 48000
BLOCK = 48          # 1 ms
TONE_MS = 200
MERGE_GAP_MS = 15
GRID_MS = 400
SPAN_MS = 4 * GRID_MS + TONE_MS  # from the first tone's start to the end of the last possible one


def tones(samples):
    """The 200 ms tones in the samples, as (start, end) sample indices."""
    peak = max((abs(s) for s in samples), default=0)
    if peak == 0:
        return []
    threshold = max(peak * 0.05, 30)
    runs, start = [], None
    blocks = len(samples) // BLOCK
    for b in range(blocks + 1):
        on = b < blocks and max(abs(s) for s in samples[b * BLOCK:(b + 1) * BLOCK]) > threshold
        if on and start is None:
            start = b
        elif not on and start is not None:
            runs.append((start, b))
            start = None
    # Near half the rate the samples beat, and a low tone passes zero slowly: bridge short gaps.
    merged = []
    for run in runs:
        if merged and run[0] - merged[-1][1] <= MERGE_GAP_MS:
            merged[-1] = (merged[-1][0], run[1])
        else:
            merged.append(run)
    return [(a * BLOCK, b * BLOCK) for a, b in merged if abs((b - a) - TONE_MS) <= 8]


def frequency(samples, start, end):
    inner = samples[start + 10 * BLOCK:end - 10 * BLOCK]
    crossings = sum(1 for a, b in zip(inner, inner[1:]) if (a < 0) != (b < 0))
    return crossings / 2 / (len(inner) / RATE)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("recording")
    parser.add_argument("--from", dest="offset", type=int, default=0)
    parser.add_argument("--limit", type=float)
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("--deadline", type=float, default=10.0)
    args = parser.parse_args()

    give_up = time.monotonic() + args.deadline
    while True:
        samples = array.array("h")
        with open(args.recording, "rb") as f:
            f.seek(args.offset - args.offset % 2)
            samples.frombytes(f.read())
        if sys.byteorder != "little":
            samples.byteswap()
        if args.quiet:
            tail = samples[-150 * BLOCK:]
            if len(tail) == 150 * BLOCK and max((abs(s) for s in samples), default=0) >= 300 \
                    and max(abs(s) for s in tail) < 30:
                return 0
            if time.monotonic() > give_up:
                print(f"no silence after {args.deadline} s", file=sys.stderr)
                return 1
            time.sleep(0.05)
            continue
        found = tones(samples)
        # Whole once the recording reaches past the last slot the first tone allows.
        if found and len(samples) >= found[0][0] + SPAN_MS * RATE // 1000 + 50 * BLOCK:
            first = found[0][0]
            grid = GRID_MS * RATE // 1000
            on_grid = lambda t: min((t[0] - first) % grid, grid - (t[0] - first) % grid) <= 10 * BLOCK
            sequence = [t for t in found if t[0] < first + SPAN_MS * RATE // 1000 and on_grid(t)]
            f = frequency(samples, *sequence[0])
            answer = len(sequence) if f < args.limit else 0
            print(f"{f:.0f} {answer}")
            return 0
        if time.monotonic() > give_up:
            print(f"no whole sequence after {args.deadline} s ({len(found)} tones)", file=sys.stderr)
            return 1
        time.sleep(0.05)


if __name__ == "__main__":
    sys.exit(main())
