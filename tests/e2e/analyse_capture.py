#!/usr/bin/env python3
"""Checks a recording of the capture sink after Space and then "0" in the main window.

The recording (raw 48 kHz, 16-bit little-endian, mono) must hold a check sequence at the expected
frequency: one to five 200 ms tones whose starts lie on the 400 ms grid of one two-second
sequence, and after it the wrong-answer buzz, about 2/3 s of a 110 Hz tone. Nothing else may sound.
Prints what it found; exits with 1 and the reason when the recording is not that.
"""

import argparse
import array
import sys

RATE = 48000
BLOCK = 48                  # 1 ms
MERGE_GAP_MS = 15           # a 110 Hz tone has quiet blocks around its zero crossings
GRID_MS = 400
GRID_TOLERANCE_MS = 6
TONE_MS = 200
BUZZ_MS = 2000 / 3


def read_samples(path):
    samples = array.array("h")
    with open(path, "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def segments(samples):
    """Runs of sound as (start, end) sample indices, short gaps bridged."""
    peak = max((abs(s) for s in samples), default=0)
    if peak == 0:
        return []
    threshold = max(peak * 0.02, 30)
    loud = []
    for b in range(0, len(samples) // BLOCK):
        block = samples[b * BLOCK:(b + 1) * BLOCK]
        loud.append(max(abs(s) for s in block) > threshold)
    runs = []
    start = None
    for b, on in enumerate(loud):
        if on and start is None:
            start = b
        elif not on and start is not None:
            runs.append([start, b])
            start = None
    if start is not None:
        runs.append([start, len(loud)])
    merged = []
    for run in runs:
        if merged and run[0] - merged[-1][1] <= MERGE_GAP_MS:
            merged[-1][1] = run[1]
        else:
            merged.append(run)
    return [(a * BLOCK, b * BLOCK) for a, b in merged]


def frequency(samples, start, end):
    """Estimated from the zero crossings, in Hz."""
    crossings = 0
    previous = samples[start]
    for s in samples[start + 1:end]:
        if (previous < 0 <= s) or (previous >= 0 > s):
            crossings += 1
        previous = s
    return crossings / 2 / ((end - start) / RATE)


def ms(samples_count):
    return samples_count * 1000 / RATE


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("recording")
    parser.add_argument("--frequency", type=float, default=8000.0)
    args = parser.parse_args()

    samples = read_samples(args.recording)
    found = segments(samples)
    described = [(round(ms(a)), round(ms(b - a)), round(frequency(samples, a, b))) for a, b in found]
    print("sounds (start ms, length ms, Hz):", described)
    if not found:
        fail("nothing was played")

    tones = [s for s in found if abs(frequency(samples, *s) - args.frequency) < args.frequency * 0.02]
    buzz = [s for s in found if abs(frequency(samples, *s) - 110) < 15]
    others = [s for s in found if s not in tones and s not in buzz]
    if others:
        fail("sounds that are neither the test tone nor the buzz: %s" %
             [(round(ms(a)), round(ms(b - a)), round(frequency(samples, a, b))) for a, b in others])

    if not 1 <= len(tones) <= 5:
        fail("%d tones at %g Hz, expected 1 to 5" % (len(tones), args.frequency))
    first = tones[0][0]
    for a, b in tones:
        length = ms(b - a)
        if abs(length - TONE_MS) > 12:
            fail("a tone lasts %.1f ms, expected %d" % (length, TONE_MS))
        offset = ms(a - first)
        slot = round(offset / GRID_MS)
        if abs(offset - slot * GRID_MS) > GRID_TOLERANCE_MS:
            fail("a tone starts %.1f ms after the first, off the %d ms grid" % (offset, GRID_MS))
    span = ms(tones[-1][0] - first)
    if span > 4 * GRID_MS + GRID_TOLERANCE_MS:
        fail("the tones span %.1f ms, more than one sequence" % span)
    slots = sorted({round(ms(a - first) / GRID_MS) for a, _ in tones})
    print("tones: %d at %g Hz, in slots %s counted from the first that sounded" %
          (len(tones), args.frequency, slots))

    if not buzz:
        fail("no buzz after the sequence")
    if buzz[0][0] < tones[-1][1]:
        fail("the buzz started before the sequence had ended")
    buzz_length = ms(buzz[-1][1] - buzz[0][0])
    if abs(buzz_length - BUZZ_MS) > 40:
        fail("the buzz lasts %.1f ms, expected about %.0f" % (buzz_length, BUZZ_MS))
    print("buzz: %.1f ms at about 110 Hz, %.1f ms after the last tone began" %
          (buzz_length, ms(buzz[0][0] - tones[-1][0])))
    print("OK")


if __name__ == "__main__":
    main()
