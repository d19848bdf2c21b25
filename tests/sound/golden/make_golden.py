#!/usr/bin/env python3
"""Reference synthesis for the sound tests.

Recomputes every sound straight from its formulas, one sample at a time and with no reuse
(two full passes for each peak-normalised tone, every slot on its own), and prints a C++ header
of golden values: chosen samples and a 64-bit FNV-1a hash of each whole image, header included.
Python floats are IEEE doubles and math.sin is the C library's sine, so the numbers are those the
C++ build must produce.

Run by hand from anywhere; the build never runs it:
    python3 tests/sound/golden/make_golden.py > tests/sound/golden/golden_values.h
"""

import math
import struct
import sys

RATE = 48000.0
TWO_PI = 6.283185307179586
PI = 3.141592653589793
THREE_PI = 9.42477796076938
HALF_PI = 1.5707963267948966


def header(sample_count, rate=48000):
    data = 2 * sample_count
    return struct.pack('<4sI4s4sIHHIIHH4sI', b'RIFF', 36 + data, b'WAVE', b'fmt ', 16, 1, 1,
                       rate, 2 * rate, 2, 16, b'data', data)


def to_int16(s):
    v = int(s)  # truncation toward zero
    if not -32768 <= v <= 32767:
        sys.exit(f'sample {s} leaves the 16-bit range')
    return v


def image(samples, rate=48000):
    return header(len(samples), rate) + b''.join(struct.pack('<h', v) for v in samples)


def fnv1a64(data):
    h = 0xcbf29ce484222325
    for b in data:
        h ^= b
        h = (h * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return h


def tone(f, V, n, envelope):
    phi = HALF_PI if f == 24000.0 else 0.0
    peak = -5.0
    for j in range(n):
        t = j / RATE
        y = abs(math.sin(TWO_PI * f * t + phi))
        if y >= peak:
            peak = y
    g = V * 0.7 / peak
    out = []
    for j in range(n):
        t = j / RATE
        s = g * math.sin(TWO_PI * f * t + phi)
        s = envelope(j, s)
        out.append(to_int16(s))
    return out


def slot_envelope(j, s):
    if j <= 2000:
        return s * (j / 2000.0)
    if j >= 7600:
        return s * (1 - (j - 7600) / 2000.0)
    return s


def fade_envelope(j, s):
    if j <= 1000:
        return s * (j / 1000.0)
    if j >= 95000:
        return s * (1 - (j - 95000) / 1000.0)
    return s


def check_sequence(f, V, slots):
    out = []
    for i in range(1, 6):
        out += tone(f, V, 9600, slot_envelope) if slots[i] else [0] * 9600
        out += [0] * 9600
    return out


def continuous_tone(f, V, fade):
    return tone(f, V, 96000, fade_envelope if fade else (lambda j, s: s))


def chime(V):
    out = []
    fa = 1760.0
    for j in range(8000):
        t = j / RATE
        raw = (math.sin(TWO_PI * fa * t) * math.sin(PI * t)
               + 0.1 * math.sin(TWO_PI * fa * 2 * t) * math.sin(PI * t)
               + 0.05 * math.sin(TWO_PI * fa * 4.0 * t) * math.sin(PI * t))
        s = V * 0.7 * raw
        if j <= 1000:
            s = s * (j / 1000.0)
        elif j >= 4000:
            s = s * (1 - (j - 4000) / 4000.0)
        out.append(to_int16(s))
    fb = 1396.92
    for j in range(16000):
        t = j / RATE
        raw = (math.sin(TWO_PI * fb * t) * math.sin(THREE_PI * t)
               + 0.1 * math.sin(TWO_PI * fb * 2 * t) * math.sin(PI * t)
               + 0.05 * math.sin(TWO_PI * fb * 4.0 * t) * math.sin(PI * t))
        s = V * 0.5 * raw
        if j <= 1000:
            s = s * (j / 1000.0)
        elif j >= 8000:
            s = s * (1 - (j - 8000) / 8000.0)
        out.append(to_int16(s))
    return out


def buzz(V):
    out = []
    for n, gain, fade_from, fade_len in ((8000, 0.7, 3000, 5000.0), (24000, 0.6, 20000, 4000.0)):
        for j in range(n):
            t = j / RATE
            raw = math.sin(TWO_PI * 110 * t) + 0.1 * math.sin(TWO_PI * 220 * t)
            s = V * gain * raw
            if j <= 1000:
                s = s * (j / 1000.0)
            elif j >= fade_from:
                s = s * (1 - (j - fade_from) / fade_len)
            out.append(to_int16(s))
    return out


def sample_sound(V):
    w1, w2, w3 = 2764.601535159018, 5529.203070318036, 8293.804605477053
    w4, w5, w6 = 11058.406140636072, 13823.00767579509, 27646.01535159018
    out = []
    for j in range(48000):
        t = j / RATE
        h = (math.sin(w1 * t) + math.sin(w2 * t) / 2 + math.sin(w3 * t) / 9 + math.sin(w4 * t) / 4
             + math.sin(w5 * t) / 25 + math.sin(w6 * t) / 128) / 1.4
        s = V * h
        if j <= 100:
            s = s * (j / 100.0)
        elif j >= 47900:
            s = s * (1 - (j - 47900) / 100.0)
        s = s * (1 - j / 48000.0)
        out.append(to_int16(s))
    return out


# Samples worth pinning: starts, envelope corners, segment and slot boundaries, last samples.
SEQUENCE_PICKS = [0, 1, 600, 1999, 2000, 2001, 4800, 7599, 7600, 9599, 9600, 19199,
                  19200, 19201, 40000, 57600, 86399, 95999]
TONE_PICKS = [0, 1, 2, 3, 999, 1000, 1001, 24000, 48001, 94999, 95000, 95001, 95999]
CHIME_PICKS = [0, 1, 999, 1000, 1001, 3999, 4000, 4001, 7999, 8000, 8001, 9000, 16000, 16001,
               23999]
BUZZ_PICKS = [0, 1, 1000, 2999, 3000, 3001, 7998, 7999, 8000, 8001, 9000, 28000, 28001, 31999]
SAMPLE_PICKS = [0, 1, 2, 99, 100, 101, 120, 24000, 47899, 47900, 47901, 47999]

FREQS = [20.0, 440.0, 12000.0, 23999.0, 24000.0]
VOLUMES = [0, 9000, 30000]
SLOT_PATTERNS = [
    (False, True, False, True, True, False),
    (False, True, True, True, True, True),
    (False, True, False, False, False, False),
    (False, False, False, False, False, True),
    (False, False, False, False, False, False),
]

# Tones whose peak is below 1 and whose crest sample then lands right on an integer, so that a
# gain evaluated in another order, V × (0.7 / peak), changes a byte (found by trying volumes).
GAIN_ORDER_TONES = [(0.11, 300, False), (7777.7, 300, False), (23999.9, 21000, False)]


# The same sounds for an output at 44100 Hz: t = j / 44100.0, every length the 48 kHz one times
# 44100 / 48000 to the nearest sample (a half up), each release ending on the last sample.
AT_44100 = dict(rate=44100.0, slot=8820, slot_edge=1838, tone=88200, fade=919, attack=919,
                chime=(7350, 3675, 14700, 7350), buzz=(7350, 4594, 22050, 3675), sample=44100,
                sample_edge=92)


def ramp(j, s, attack, length, release):
    if j <= attack:
        return s * (j / float(attack))
    if j >= length - release:
        return s * (1 - (j - (length - release)) / float(release))
    return s


def tone_at(L, f, V, n, envelope):
    rate = L['rate']
    phi = HALF_PI if 2.0 * f == rate else 0.0
    peak = -5.0
    for j in range(n):
        y = abs(math.sin(TWO_PI * f * (j / rate) + phi))
        if y >= peak:
            peak = y
    g = V * 0.7 / peak
    return [to_int16(envelope(j, g * math.sin(TWO_PI * f * (j / rate) + phi))) for j in range(n)]


def check_sequence_at(L, f, V, slots):
    n, edge = L['slot'], L['slot_edge']
    out = []
    for i in range(1, 6):
        out += tone_at(L, f, V, n, lambda j, s: ramp(j, s, edge, n, edge)) if slots[i] else [0] * n
        out += [0] * n
    return out


def continuous_tone_at(L, f, V, fade):
    n, edge = L['tone'], L['fade']
    return tone_at(L, f, V, n, (lambda j, s: ramp(j, s, edge, n, edge)) if fade else (lambda j, s: s))


def chime_at(L, V):
    rate = L['rate']
    len_a, rel_a, len_b, rel_b = L['chime']
    out = []
    for f, n, rel, gain, swell in ((1760.0, len_a, rel_a, 0.7, PI), (1396.92, len_b, rel_b, 0.5, THREE_PI)):
        for j in range(n):
            t = j / rate
            raw = (math.sin(TWO_PI * f * t) * math.sin(swell * t)
                   + 0.1 * math.sin(TWO_PI * f * 2 * t) * math.sin(PI * t)
                   + 0.05 * math.sin(TWO_PI * f * 4.0 * t) * math.sin(PI * t))
            out.append(to_int16(ramp(j, V * gain * raw, L['attack'], n, rel)))
    return out


def buzz_at(L, V):
    rate = L['rate']
    len_a, rel_a, len_b, rel_b = L['buzz']
    out = []
    for n, gain, rel in ((len_a, 0.7, rel_a), (len_b, 0.6, rel_b)):
        for j in range(n):
            t = j / rate
            raw = math.sin(TWO_PI * 110 * t) + 0.1 * math.sin(TWO_PI * 220 * t)
            out.append(to_int16(ramp(j, V * gain * raw, L['attack'], n, rel)))
    return out


def sample_sound_at(L, V):
    rate, n, edge = L['rate'], L['sample'], L['sample_edge']
    w1, w2, w3 = 2764.601535159018, 5529.203070318036, 8293.804605477053
    w4, w5, w6 = 11058.406140636072, 13823.00767579509, 27646.01535159018
    out = []
    for j in range(n):
        t = j / rate
        h = (math.sin(w1 * t) + math.sin(w2 * t) / 2 + math.sin(w3 * t) / 9 + math.sin(w4 * t) / 4
             + math.sin(w5 * t) / 25 + math.sin(w6 * t) / 128) / 1.4
        s = ramp(j, V * h, edge, n, edge)
        out.append(to_int16(s * (1 - j / rate)))
    return out


def cpp_double(x):
    r = repr(float(x))
    return r if ('.' in r or 'e' in r) else r + '.0'


def cpp_samples(samples, picks):
    return '{{' + ', '.join(f'{{{j}, {samples[j]}}}' for j in picks) + '}}'


def cpp_slots(slots):
    return '{{' + ', '.join('true' if b else 'false' for b in slots) + '}}'


def main():
    w = sys.stdout.write
    w('#pragma once\n')
    w('// Generated by make_golden.py from the synthesis formulas; do not edit by hand.\n')
    w('// Hashes are 64-bit FNV-1a over the whole image, header and samples.\n\n')
    w('#include <array>\n#include <cstdint>\n\n')
    w('namespace tavolen::golden {\n\n')
    w('struct Sample {\n    std::uint32_t index;\n    std::int16_t value;\n};\n\n')

    w(f'struct SequenceCase {{\n    double f;\n    int V;\n    std::array<bool, 6> slots;\n'
      f'    std::uint64_t hash;\n    std::array<Sample, {len(SEQUENCE_PICKS)}> samples;\n}};\n\n')
    w(f'struct ToneCase {{\n    double f;\n    int V;\n    bool fade;\n    std::uint64_t hash;\n'
      f'    std::array<Sample, {len(TONE_PICKS)}> samples;\n}};\n\n')
    for name, picks in (('Chime', CHIME_PICKS), ('Buzz', BUZZ_PICKS), ('SampleSound', SAMPLE_PICKS)):
        w(f'struct {name}Case {{\n    int V;\n    std::uint64_t hash;\n'
          f'    std::array<Sample, {len(picks)}> samples;\n}};\n\n')

    w('inline constexpr SequenceCase kSequences[] = {\n')
    cases = [(f, V, SLOT_PATTERNS[0]) for f in FREQS for V in VOLUMES]
    cases += [(440.0, 9000, p) for p in SLOT_PATTERNS[1:]]
    cases += [(23999.0, 30000, SLOT_PATTERNS[1]), (24000.0, 30000, SLOT_PATTERNS[1])]
    for f, V, slots in cases:
        s = check_sequence(f, V, slots)
        w(f'    {{{cpp_double(f)}, {V}, {cpp_slots(slots)}, 0x{fnv1a64(image(s)):016x}u,\n'
          f'     {cpp_samples(s, SEQUENCE_PICKS)}}},\n')
    w('};\n\n')

    w('inline constexpr ToneCase kTones[] = {\n')
    cases = [(f, V, fade) for f in FREQS + [1234.5, 23999.9] for V in VOLUMES for fade in (True, False)]
    cases += GAIN_ORDER_TONES
    for f, V, fade in cases:
        s = continuous_tone(f, V, fade)
        w(f'    {{{cpp_double(f)}, {V}, {"true" if fade else "false"}, '
          f'0x{fnv1a64(image(s)):016x}u,\n     {cpp_samples(s, TONE_PICKS)}}},\n')
    w('};\n\n')

    for name, table, build, picks in (('Chime', 'kChimes', chime, CHIME_PICKS),
                                      ('Buzz', 'kBuzzes', buzz, BUZZ_PICKS),
                                      ('SampleSound', 'kSampleSounds', sample_sound, SAMPLE_PICKS)):
        w(f'inline constexpr {name}Case {table}[] = {{\n')
        for V in (0, 300, 9000, 30000):
            s = build(V)
            w(f'    {{{V}, 0x{fnv1a64(image(s)):016x}u,\n     {cpp_samples(s, picks)}}},\n')
        w('};\n\n')

    w(f'inline constexpr std::uint64_t kSilenceHash = 0x{fnv1a64(image([0] * 96000)):016x}u;\n\n')

    # At 44100 Hz: whole-image hashes of each kind of sound, the half rate among the tones.
    L = AT_44100
    w('enum class Sound { Sequence, Tone, FadedTone, Chime, Buzz, SampleSound };\n\n')
    w('struct RateCase {\n    Sound sound;\n    double f;\n    int V;\n    std::uint32_t samples;\n'
      '    std::uint64_t hash;\n};\n\n')
    w('inline constexpr RateCase kAt44100[] = {\n')
    rows = [('Sequence', f, 9000, check_sequence_at(L, f, 9000, SLOT_PATTERNS[0]))
            for f in (440.0, 18000.0, 21900.0, 22050.0)]
    rows += [('Tone', 22050.0, 9000, continuous_tone_at(L, 22050.0, 9000, False)),
             ('FadedTone', 1234.5, 30000, continuous_tone_at(L, 1234.5, 30000, True)),
             ('Chime', 0.0, 9000, chime_at(L, 9000)), ('Buzz', 0.0, 30000, buzz_at(L, 30000)),
             ('SampleSound', 0.0, 30000, sample_sound_at(L, 30000))]
    for kind, f, V, samples in rows:
        w(f'    {{Sound::{kind}, {cpp_double(f)}, {V}, {len(samples)}u, '
          f'0x{fnv1a64(image(samples, 44100)):016x}u}},\n')
    w('};\n\n')
    w('}  // namespace tavolen::golden\n')


if __name__ == '__main__':
    main()
