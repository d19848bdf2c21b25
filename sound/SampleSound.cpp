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
// At another rate every length keeps its time: the attack and release of 100 samples at 48000 Hz,
// the decay over the whole second.
void BuildSampleSound(WaveImage& image, int V, std::uint32_t rate)
{
    const double r = rate;
    const std::uint32_t n = SamplesAt(kSampleSoundSamples, rate);
    const std::uint32_t edge = SamplesAt(100, rate);
    const double edgeLength = edge;
    const std::uint32_t releaseFrom = n - edge;
    WriteWaveHeader(image, n, rate);
    for (std::uint32_t j = 0; j < n; ++j) {
        const double t = j / r;
        const double h = (std::sin(kW440 * t) + std::sin(kW880 * t) / 2 + std::sin(kW1320 * t) / 9 +
                          std::sin(kW1760 * t) / 4 + std::sin(kW2200 * t) / 25 + std::sin(kW4400 * t) / 128) /
                         1.4;
        double s = V * h;
        if (j <= edge)
            s = s * (j / edgeLength);
        else if (j >= releaseFrom)
            s = s * (1.0 - (j - releaseFrom) / edgeLength);
        s = s * (1.0 - j / r);
        StoreSample(image, j, s);
    }
}

void BuildSampleSoundForOutput(WaveImage& image, int V, int outputRate)
{
    const auto rate = static_cast<std::uint32_t>(outputRate);
    if (outputRate > 0 && MakeRoom(image, SamplesAt(kSampleSoundSamples, rate)))
        BuildSampleSound(image, V, rate);
    else
        BuildSampleSound(image, V);
}

}  // namespace tavolen
