#include "sound/CheckSounds.h"

#include <cmath>
#include <cstring>
#include <memory>

// Every expression below is written in the order of its formula and must stay that way: the
// images are compared byte for byte against an independent reference. Values are computed once
// and reused within a build only where the reuse cannot change a bit.

namespace tavolen {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
constexpr double kThreePi = 9.42477796076938;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kToneGain = 0.7;
constexpr double kInitialPeak = -5.0;

constexpr std::uint32_t kSlotCount = 5;

// Lengths are given as at 48000 Hz; SamplesAt gives each its own at another rate. A release
// starts its own length before the end, so it still ends on the last sample.
struct Envelope {
    std::uint32_t attack;       // samples of rising gain from 0
    std::uint32_t releaseFrom;  // first sample of falling gain
    double releaseLength;
};

// For a stretch of `length` samples at `rate`.
Envelope EnvelopeAt(std::uint32_t attack48, std::uint32_t length, std::uint32_t release48, std::uint32_t rate)
{
    const std::uint32_t release = SamplesAt(release48, rate);
    return {SamplesAt(attack48, rate), length - release, static_cast<double>(release)};
}

std::uint8_t* SampleBytes(WaveImage& image, std::size_t index) noexcept
{
    return image.data() + kWaveHeaderSize + 2 * index;
}

void StoreSilence(WaveImage& image, std::size_t first, std::size_t count) noexcept
{
    std::memset(SampleBytes(image, first), 0, 2 * count);
}

double Time(std::uint32_t j, double rate) noexcept
{
    return static_cast<double>(j) / rate;
}

// Linear attack from 0 over `attack` samples, linear release from `releaseFrom`.
double Shape(std::uint32_t j, double s, const Envelope& e) noexcept
{
    if (j <= e.attack)
        return s * (j / static_cast<double>(e.attack));
    if (j >= e.releaseFrom)
        return s * (1.0 - (j - e.releaseFrom) / e.releaseLength);
    return s;
}

// One pass of sines serves both the peak and the samples; sin(x + 0.0) is sin(x), so the
// offset is added whatever its value.
class PeakNormalisedTone {
public:
    PeakNormalisedTone(double f, int V, std::uint32_t n, std::uint32_t rate)
        : m_sines(std::make_unique_for_overwrite<double[]>(n)),
          m_count(n)
    {
        // At exactly half the sampling rate a phase-0 sine is sampled on its zero crossings.
        const double r = rate;
        const double phi = 2.0 * f == r ? kHalfPi : 0.0;
        const double w = kTwoPi * f;
        double peak = kInitialPeak;
        for (std::uint32_t j = 0; j < n; ++j) {
            const double t = Time(j, r);
            m_sines[j] = std::sin(w * t + phi);
            const double y = std::fabs(m_sines[j]);
            if (y >= peak)
                peak = y;
        }
        m_gain = V * kToneGain / peak;
    }

    void Store(WaveImage& image, std::size_t first, const Envelope& envelope) const noexcept
    {
        for (std::uint32_t j = 0; j < m_count; ++j)
            StoreSample(image, first + j, Shape(j, m_gain * m_sines[j], envelope));
    }

    void Store(WaveImage& image, std::size_t first) const noexcept
    {
        for (std::uint32_t j = 0; j < m_count; ++j)
            StoreSample(image, first + j, m_gain * m_sines[j]);
    }

private:
    std::unique_ptr<double[]> m_sines;
    std::uint32_t m_count;
    double m_gain = 0.0;
};

}  // namespace

void BuildCheckSequence(WaveImage& image, double f, int V, const SlotFlags& slots, std::uint32_t rate)
{
    const std::uint32_t slot = SamplesAt(9600, rate);  // 200 ms of tone or silence, then 200 ms of gap
    const Envelope envelope = EnvelopeAt(2000, slot, 2000, rate);
    WriteWaveHeader(image, 2 * kSlotCount * slot, rate);
    // Every sounding slot restarts t at 0 with the same peak, so all of them carry the same
    // bytes: synthesise the first, copy it to the others.
    std::size_t toneAt = 0;
    bool toneStored = false;
    for (std::uint32_t i = 1; i <= kSlotCount; ++i) {
        const std::size_t first = std::size_t{i - 1} * 2 * slot;
        if (!slots[i]) {
            StoreSilence(image, first, slot);
        } else if (toneStored) {
            std::memcpy(SampleBytes(image, first), SampleBytes(image, toneAt), 2 * std::size_t{slot});
        } else {
            PeakNormalisedTone(f, V, slot, rate).Store(image, first, envelope);
            toneAt = first;
            toneStored = true;
        }
        StoreSilence(image, first + slot, slot);
    }
}

void BuildContinuousTone(WaveImage& image, double f, int V, bool fade, std::uint32_t rate)
{
    const std::uint32_t n = TwoSecondSamples(rate);
    WriteWaveHeader(image, n, rate);
    const PeakNormalisedTone tone(f, V, n, rate);
    if (fade)
        tone.Store(image, 0, EnvelopeAt(1000, n, 1000, rate));
    else
        tone.Store(image, 0);
}

void BuildSilence(WaveImage& image, std::uint32_t rate)
{
    const std::uint32_t n = TwoSecondSamples(rate);
    WriteWaveHeader(image, n, rate);
    StoreSilence(image, 0, n);
}

// Harmonic angles are read as ((2π × f) × 2) × t and ((2π × f) × 4.0) × t. Scaling by a power
// of two is exact, so this equals (2π × (2f)) × t bit for bit; either reading gives the same
// image. Each product reads left to right: (0.1 × sin(…)) × sin(π·t) and (V × 0.7) × raw.
void BuildCorrectChime(WaveImage& image, int V, std::uint32_t rate)
{
    const double r = rate;
    const std::uint32_t lengthA = SamplesAt(8000, rate);
    const std::uint32_t lengthB = SamplesAt(kChimeSamples - 8000, rate);
    const Envelope envelopeA = EnvelopeAt(1000, lengthA, 4000, rate);
    const Envelope envelopeB = EnvelopeAt(1000, lengthB, 8000, rate);
    WriteWaveHeader(image, lengthA + lengthB, rate);

    // Both segments restart t at 0, so the swell sin(π·t) of the longer one serves the shorter.
    const auto swell = std::make_unique_for_overwrite<double[]>(lengthB);
    for (std::uint32_t j = 0; j < lengthB; ++j)
        swell[j] = std::sin(kPi * Time(j, r));

    const double wA = kTwoPi * 1760.0;
    const double ampA = V * 0.7;
    for (std::uint32_t j = 0; j < lengthA; ++j) {
        const double t = Time(j, r);
        const double raw = std::sin(wA * t) * swell[j] + 0.1 * std::sin(wA * 2 * t) * swell[j] +
                           0.05 * std::sin(wA * 4.0 * t) * swell[j];
        StoreSample(image, j, Shape(j, ampA * raw, envelopeA));
    }

    const double wB = kTwoPi * 1396.92;
    const double ampB = V * 0.5;
    for (std::uint32_t j = 0; j < lengthB; ++j) {
        const double t = Time(j, r);
        const double raw = std::sin(wB * t) * std::sin(kThreePi * t) + 0.1 * std::sin(wB * 2 * t) * swell[j] +
                           0.05 * std::sin(wB * 4.0 * t) * swell[j];
        StoreSample(image, lengthA + j, Shape(j, ampB * raw, envelopeB));
    }
}

// The 220 Hz angle is (2π × 220) × t, equal bit for bit to ((2π × 110) × 2) × t.
void BuildWrongBuzz(WaveImage& image, int V, std::uint32_t rate)
{
    const double r = rate;
    const std::uint32_t lengthA = SamplesAt(8000, rate);
    const std::uint32_t lengthB = SamplesAt(kBuzzSamples - 8000, rate);
    const Envelope envelopeA = EnvelopeAt(1000, lengthA, 5000, rate);
    const Envelope envelopeB = EnvelopeAt(1000, lengthB, 4000, rate);
    WriteWaveHeader(image, lengthA + lengthB, rate);

    // Both segments play the same raw wave from t = 0; the first is a prefix of the second.
    const auto raw = std::make_unique_for_overwrite<double[]>(lengthB);
    const double w110 = kTwoPi * 110;
    const double w220 = kTwoPi * 220;
    for (std::uint32_t j = 0; j < lengthB; ++j) {
        const double t = Time(j, r);
        raw[j] = std::sin(w110 * t) + 0.1 * std::sin(w220 * t);
    }

    const double ampA = V * 0.7;
    for (std::uint32_t j = 0; j < lengthA; ++j)
        StoreSample(image, j, Shape(j, ampA * raw[j], envelopeA));

    const double ampB = V * 0.6;
    for (std::uint32_t j = 0; j < lengthB; ++j)
        StoreSample(image, lengthA + j, Shape(j, ampB * raw[j], envelopeB));
}

}  // namespace tavolen
