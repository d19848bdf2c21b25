#pragma once
// The one-second calibration note the volume dialog plays: 440 Hz with five harmonics, a short
// attack and a linear decay.

#include "sound/WaveImage.h"

namespace tavolen {

inline constexpr std::uint32_t kSampleSoundSamples = 48000;

// Rewrites the whole image (header and 48000 samples); the block holds kSampleSoundCapacity.
void BuildSampleSound(WaveImage& image, int V);

}  // namespace tavolen
