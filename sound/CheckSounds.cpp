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

constexpr std::uint32_t kSlotSamples = 9600;  // 200 ms of tone or silence, then 200 ms of gap
constexpr std::uint32_t kSlotCount = 5;

std::uint8_t* SampleBytes(WaveImage& image, std::size_t index) noexcept
{
    return image.data() + kWaveHeaderSize + 2 * index;
}

void StoreSilence(WaveImage& image, std::size_t first, std::size_t count) noexcept
{
    std::memset(SampleBytes(image, first), 0, 2 * count);
}

double Time(std::uint32_t j) noexcept { return static_cast<double>(j) / kSampleRateHz; }

// One pass of sines serves both the peak and the samples; sin(x + 0.0) is sin(x), so the
// offset is added whatever its value.
class PeakNormalisedTone {
public:
    PeakNormalisedTone(double f, int V, std::uint32_t n)
        : m_sines(std::make_unique_for_overwrite<double[]>(n)), m_count(n)
    {
        // At exactly half the sampling rate a phase-0 sine is sampled on its zero crossings.
        const double phi = f == 24000.0 ? kHalfPi : 0.0;
        const double w = kTwoPi * f;
        double peak = kInitialPeak;
        for (std::uint32_t j = 0; j < n; ++j) {
            const double t = Time(j);
            m_sines[j] = std::sin(w * t + phi);
            const double y = std::fabs(m_sines[j]);
            if (y >= peak)
                peak = y;
        }
        m_gain = V * kToneGain / peak;
    }

    template <typename Envelope>
    void Store(WaveImage& image, std::size_t first, Envelope envelope) const noexcept
    {
        for (std::uint32_t j = 0; j < m_count; ++j)
            StoreSample(image, first + j, envelope(j, m_gain * m_sines[j]));
    }

private:
    std::unique_ptr<double[]> m_sines;
    std::uint32_t m_count;
    double m_gain = 0.0;
};

double SlotEnvelope(std::uint32_t j, double s) noexcept
{
    if (j <= 2000)
        return s * (j / 2000.0);
    if (j >= 7600)
        return s * (1.0 - (j - 7600) / 2000.0);
    return s;
}

double FadeEnvelope(std::uint32_t j, double s) noexcept
{
    if (j <= 1000)
        return s * (j / 1000.0);
    if (j >= 95000)
        return s * (1.0 - (j - 95000) / 1000.0);
    return s;
}

double NoEnvelope(std::uint32_t, double s) noexcept { return s; }

// Attack over the first 1000 samples, linear release from `releaseFrom` over `releaseLength`.
double VerdictEnvelope(std::uint32_t j, double s, std::uint32_t releaseFrom, double releaseLength) noexcept
{
    if (j <= 1000)
        return s * (j / 1000.0);
    if (j >= releaseFrom)
        return s * (1.0 - (j - releaseFrom) / releaseLength);
    return s;
}

}  // namespace

void BuildCheckSequence(WaveImage& image, double f, int V, const SlotFlags& slots)
{
    WriteWaveHeader(image, kTwoSecondSamples);
    // Every sounding slot restarts t at 0 with the same peak, so all of them carry the same
    // bytes: synthesise the first, copy it to the others.
    std::size_t toneAt = 0;
    bool toneStored = false;
    for (std::uint32_t i = 1; i <= kSlotCount; ++i) {
        const std::size_t first = std::size_t{i - 1} * 2 * kSlotSamples;
        if (!slots[i]) {
            StoreSilence(image, first, kSlotSamples);
        } else if (toneStored) {
            std::memcpy(SampleBytes(image, first), SampleBytes(image, toneAt), 2 * kSlotSamples);
        } else {
            PeakNormalisedTone(f, V, kSlotSamples).Store(image, first, SlotEnvelope);
            toneAt = first;
            toneStored = true;
        }
        StoreSilence(image, first + kSlotSamples, kSlotSamples);
    }
}

void BuildContinuousTone(WaveImage& image, double f, int V, bool fade)
{
    WriteWaveHeader(image, kTwoSecondSamples);
    const PeakNormalisedTone tone(f, V, kTwoSecondSamples);
    if (fade)
        tone.Store(image, 0, FadeEnvelope);
    else
        tone.Store(image, 0, NoEnvelope);
}

void BuildSilence(WaveImage& image)
{
    WriteWaveHeader(image, kTwoSecondSamples);
    StoreSilence(image, 0, kTwoSecondSamples);
}

// Harmonic angles are read as ((2π × f) × 2) × t and ((2π × f) × 4.0) × t. Scaling by a power
// of two is exact, so this equals (2π × (2f)) × t bit for bit; either reading gives the same
// image. Each product reads left to right: (0.1 × sin(…)) × sin(π·t) and (V × 0.7) × raw.
void BuildCorrectChime(WaveImage& image, int V)
{
    constexpr std::uint32_t kLengthA = 8000;
    constexpr std::uint32_t kLengthB = kChimeSamples - kLengthA;
    WriteWaveHeader(image, kChimeSamples);

    // Both segments restart t at 0, so the swell sin(π·t) of the longer one serves the shorter.
    const auto swell = std::make_unique_for_overwrite<double[]>(kLengthB);
    for (std::uint32_t j = 0; j < kLengthB; ++j)
        swell[j] = std::sin(kPi * Time(j));

    const double wA = kTwoPi * 1760.0;
    const double ampA = V * 0.7;
    for (std::uint32_t j = 0; j < kLengthA; ++j) {
        const double t = Time(j);
        const double raw = std::sin(wA * t) * swell[j] + 0.1 * std::sin(wA * 2 * t) * swell[j]
                           + 0.05 * std::sin(wA * 4.0 * t) * swell[j];
        StoreSample(image, j, VerdictEnvelope(j, ampA * raw, 4000, 4000.0));
    }

    const double wB = kTwoPi * 1396.92;
    const double ampB = V * 0.5;
    for (std::uint32_t j = 0; j < kLengthB; ++j) {
        const double t = Time(j);
        const double raw = std::sin(wB * t) * std::sin(kThreePi * t)
                           + 0.1 * std::sin(wB * 2 * t) * swell[j]
                           + 0.05 * std::sin(wB * 4.0 * t) * swell[j];
        StoreSample(image, kLengthA + j, VerdictEnvelope(j, ampB * raw, 8000, 8000.0));
    }
}

// The 220 Hz angle is (2π × 220) × t, equal bit for bit to ((2π × 110) × 2) × t.
void BuildWrongBuzz(WaveImage& image, int V)
{
    constexpr std::uint32_t kLengthA = 8000;
    constexpr std::uint32_t kLengthB = kBuzzSamples - kLengthA;
    WriteWaveHeader(image, kBuzzSamples);

    // Both segments play the same raw wave from t = 0; the first is a prefix of the second.
    const auto raw = std::make_unique_for_overwrite<double[]>(kLengthB);
    const double w110 = kTwoPi * 110;
    const double w220 = kTwoPi * 220;
    for (std::uint32_t j = 0; j < kLengthB; ++j) {
        const double t = Time(j);
        raw[j] = std::sin(w110 * t) + 0.1 * std::sin(w220 * t);
    }

    const double ampA = V * 0.7;
    for (std::uint32_t j = 0; j < kLengthA; ++j)
        StoreSample(image, j, VerdictEnvelope(j, ampA * raw[j], 3000, 5000.0));

    const double ampB = V * 0.6;
    for (std::uint32_t j = 0; j < kLengthB; ++j)
        StoreSample(image, kLengthA + j, VerdictEnvelope(j, ampB * raw[j], 20000, 4000.0));
}

}  // namespace tavolen
