#pragma once
// The sounds of a hearing check: peak-normalised sine tones and the two verdict sounds.
// Evaluated exactly as the formulas read (IEEE double, left to right, no contraction), so the
// bytes are reproducible on every machine.

#include <array>

#include "sound/WaveImage.h"

namespace tavolen {

// slots[1..5]; slots[0] is unused so that indices read as slot numbers.
using SlotFlags = std::array<bool, 6>;

inline constexpr std::uint32_t kTwoSecondSamples = 96000;
inline constexpr std::uint32_t kChimeSamples = 24000;
inline constexpr std::uint32_t kBuzzSamples = 32000;

// The lengths of the images at another rate, each part keeping its length in time.
constexpr std::uint32_t TwoSecondSamples(std::uint32_t rate) noexcept
{
    return 10 * SamplesAt(9600, rate);
}
constexpr std::uint32_t ChimeSamples(std::uint32_t rate) noexcept
{
    return SamplesAt(8000, rate) + SamplesAt(kChimeSamples - 8000, rate);
}
constexpr std::uint32_t BuzzSamples(std::uint32_t rate) noexcept
{
    return SamplesAt(8000, rate) + SamplesAt(kBuzzSamples - 8000, rate);
}

// Each builder rewrites the whole image, header included, at `rate` samples per second: time is
// the sample index over the rate. The block must hold the image (at 48000 Hz kTwoSecondCapacity,
// kChimeCapacity, kBuzzCapacity; CapacityFor the lengths above at any rate).
void BuildCheckSequence(WaveImage& image, double f, int V, const SlotFlags& slots, std::uint32_t rate = kSampleRate);
void BuildContinuousTone(WaveImage& image, double f, int V, bool fade, std::uint32_t rate = kSampleRate);
void BuildSilence(WaveImage& image, std::uint32_t rate = kSampleRate);
void BuildCorrectChime(WaveImage& image, int V, std::uint32_t rate = kSampleRate);
void BuildWrongBuzz(WaveImage& image, int V, std::uint32_t rate = kSampleRate);

}  // namespace tavolen
