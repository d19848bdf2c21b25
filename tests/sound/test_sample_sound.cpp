#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "sound/SampleSound.h"
#include "tests/sound/golden/golden_support.h"
#include "tests/sound/golden/golden_values.h"

namespace tavolen {
namespace {

using golden::SampleAt;
using golden::Samples;

class SampleSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_image);
        golden::Scribble(m_image);
    }

    WaveImage m_image = WaveImage::Allocate(kSampleSoundCapacity);
};

TEST_F(SampleSoundTest, MatchesTheReferenceAtEveryVolume)
{
    for (const golden::SampleSoundCase& c : golden::kSampleSounds) {
        SCOPED_TRACE(::testing::Message() << "V " << c.V);
        golden::Scribble(m_image);
        BuildSampleSound(m_image, c.V);
        ASSERT_EQ(m_image.sampleCount(), kSampleSoundSamples);
        EXPECT_EQ(golden::Fnv1a64(m_image.bytes()), c.hash);
        for (const golden::Sample& s : c.samples)
            EXPECT_EQ(SampleAt(m_image, s.index), s.value) << "sample " << s.index;
    }
}

TEST_F(SampleSoundTest, ZeroVolumeIsASecondOfSilenceWithAValidHeader)
{
    BuildSampleSound(m_image, 0);
    ASSERT_EQ(m_image.sampleCount(), 48000u);
    EXPECT_EQ(golden::U32At(m_image, 4), 96036u);
    EXPECT_EQ(golden::U32At(m_image, 40), 96000u);
    const auto s = Samples(m_image);
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](std::int16_t v) { return v == 0; }));
}

// A sample past the 16-bit range would wrap and show as a jump of about 65536 between
// neighbours; the note itself changes by under 5000 per sample.
TEST_F(SampleSoundTest, StaysInside16BitsAtFullVolume)
{
    BuildSampleSound(m_image, 30000);
    const auto s = Samples(m_image);
    EXPECT_EQ(s.front(), 0);
    for (std::size_t j = 1; j < s.size(); ++j)
        ASSERT_LT(std::abs(s[j] - s[j - 1]), 16384) << "sample " << j;
}

// A rebuild at another volume must replace every sample, scaled linearly, with no trace of the
// previous one (only truncation differs).
TEST_F(SampleSoundTest, RebuildingAtAnotherVolumeScalesLinearly)
{
    BuildSampleSound(m_image, 9000);
    const auto quiet = Samples(m_image);
    BuildSampleSound(m_image, 30000);
    const auto loud = Samples(m_image);
    BuildSampleSound(m_image, 9000);
    EXPECT_EQ(Samples(m_image), quiet);
    for (std::size_t j = 0; j < loud.size(); ++j)
        ASSERT_NEAR(loud[j], quiet[j] * (30000.0 / 9000.0), 5.0) << "sample " << j;
}

}  // namespace
}  // namespace tavolen
