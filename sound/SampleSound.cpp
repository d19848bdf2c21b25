#include "sound/SampleSound.h"

#include <cmath>

namespace tavolen {

namespace {

// 2π × 440, 880, 1320, 1760, 2200 and 4400, fixed rather than computed so that the image does
// not depend on how a compiler folds the products.
constexpr double kW440 = 2764.601535159018;
constexpr double kW880 = 5529.203070318036;
constexpr double kW1320 = 8293.804605477053;
constexpr double kW1760 = 11058.406140636072;
constexpr double kW2200 = 13823.00767579509;
constexpr double kW4400 = 27646.01535159018;

}  // namespace

// Evaluated left to right as written. The harmonics never peak together and the decay starts at
// once: at V = 30000 the loudest sample is 28128, inside 16 bits.
void BuildSampleSound(WaveImage& image, int V)
{
    WriteWaveHeader(image, kSampleSoundSamples);
    for (std::uint32_t j = 0; j < kSampleSoundSamples; ++j) {
        const double t = j / kSampleRateHz;
        const double h = (std::sin(kW440 * t) + std::sin(kW880 * t) / 2 + std::sin(kW1320 * t) / 9
                          + std::sin(kW1760 * t) / 4 + std::sin(kW2200 * t) / 25
                          + std::sin(kW4400 * t) / 128)
                         / 1.4;
        double s = V * h;
        if (j <= 100)
            s = s * (j / 100.0);
        else if (j >= 47900)
            s = s * (1.0 - (j - 47900) / 100.0);
        s = s * (1.0 - j / 48000.0);
        StoreSample(image, j, s);
    }
}

}  // namespace tavolen
