#pragma once
// The one-second calibration note the volume dialog plays: 440 Hz with five harmonics, a short
// attack and a linear decay.

#include "sound/WaveImage.h"

namespace tavolen {

inline constexpr std::uint32_t kSampleSoundSamples = 48000;

// Rewrites the whole image (header and one second of samples at `rate`); at 48000 Hz the block
// holds kSampleSoundCapacity, at any rate CapacityFor(SamplesAt(kSampleSoundSamples, rate)).
void BuildSampleSound(WaveImage& image, int V, std::uint32_t rate = kSampleRate);

// The same at the rate of the output that plays it (`outputRate` Hz, 0 when not known), so that
// no server resamples it; at 48000 Hz when the rate is not known or memory is too short for it.
void BuildSampleSoundForOutput(WaveImage& image, int V, int outputRate);

}  // namespace tavolen
