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

// Each builder rewrites the whole image, header included. The block must hold the image
// (kTwoSecondCapacity, kChimeCapacity, kBuzzCapacity).
void BuildCheckSequence(WaveImage& image, double f, int V, const SlotFlags& slots);
void BuildContinuousTone(WaveImage& image, double f, int V, bool fade);
void BuildSilence(WaveImage& image);
void BuildCorrectChime(WaveImage& image, int V);
void BuildWrongBuzz(WaveImage& image, int V);

}  // namespace tavolen
