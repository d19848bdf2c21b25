/*
 * Checks how mono 16-bit samples become interleaved stereo frames, with the samples in the left
 * channel, the right one or both, and zero in a channel not chosen. The parameterised tests run
 * once per EarCase: one on six hand-picked samples, the other on a full sound. That sound is
 * converted in one call and checked against its mono data, and the result then serves as the
 * reference for a second conversion through a small buffer. A last test covers an odd trailing
 * byte and empty input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "sound/SampleSound.h"
#include "sound/StereoFrames.h"
#include "sound/WaveImage.h"

namespace tavolen {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct EarCase {
    Ear ear;
    bool left;   // the left channel carries the samples
    bool right;  // the right channel does
};

void PrintTo(const EarCase& c, std::ostream* os)
{
    *os << (c.ear == Ear::Both ? "both" : c.ear == Ear::Left ? "left" : "right");
}

// `offset` counts bytes, not samples. The two bytes are joined low byte first as an int, and the
// cast brings back the sign: 0x00, 0x80 gives 0x8000, which is -32768.
std::int16_t SampleAt(const Bytes& bytes, std::size_t offset)
{
    return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

class StereoFramesTest : public ::testing::TestWithParam<EarCase> {};

// The extremes, zero, and samples whose bytes differ, so that a swapped or shifted byte shows.
TEST_P(StereoFramesTest, ChosenChannelCarriesEverySampleExactlyTheOtherZero)
{
    const EarCase& c = GetParam();
    const Bytes mono = {0x00, 0x80, 0xFF, 0x7F, 0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x34, 0x12};
    const Bytes stereo = StereoFrames(mono, c.ear);
    ASSERT_EQ(stereo.size(), 2 * mono.size());
    for (std::size_t i = 0; i < mono.size() / 2; ++i) {
        const std::int16_t sample = SampleAt(mono, 2 * i);
        EXPECT_EQ(SampleAt(stereo, 4 * i), c.left ? sample : 0) << "left of frame " << i;
        EXPECT_EQ(SampleAt(stereo, 4 * i + 2), c.right ? sample : 0) << "right of frame " << i;
    }
}

TEST_P(StereoFramesTest, AWholeImageArrivesSampleForSampleInChunksAsInOne)
{
    const EarCase& c = GetParam();
    WaveImage image = WaveImage::Allocate(kSampleSoundCapacity);
    ASSERT_TRUE(image);
    BuildSampleSound(image, 30000);
    const auto pcm = image.pcm();

    const Bytes whole = StereoFrames(pcm, c.ear);
    ASSERT_EQ(whole.size(), 4u * kSampleSoundSamples);
    // Counted instead of expected one by one, so a wrong channel gives one failure and not tens of
    // thousands.
    std::size_t mismatches = 0;
    for (std::size_t i = 0; i < kSampleSoundSamples; ++i) {
        const std::int16_t sample = static_cast<std::int16_t>(pcm[2 * i] | (pcm[2 * i + 1] << 8));
        mismatches += SampleAt(whole, 4 * i) != (c.left ? sample : 0);
        mismatches += SampleAt(whole, 4 * i + 2) != (c.right ? sample : 0);
    }
    EXPECT_EQ(mismatches, 0u);

    // A buffer of 1001 bytes holds 250 frames; the odd byte stays untouched.
    Bytes chunked;
    Bytes buffer(1001, 0xA5);
    for (auto rest = pcm; !rest.empty();) {
        const std::size_t written = WriteStereoFrames(rest, c.ear, buffer);
        // Writing nothing would leave `rest` as it is and the loop would never end.
        ASSERT_GT(written, 0u);
        ASSERT_EQ(written % kStereoFrameBytes, 0u);
        EXPECT_EQ(buffer.back(), 0xA5);
        chunked.insert(chunked.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(written));
        // Each 4-byte frame uses up 2 mono bytes, so 1000 bytes written move `rest` on by 500.
        rest = rest.subspan(written / 2);
    }
    EXPECT_EQ(chunked, whole);
}

INSTANTIATE_TEST_SUITE_P(EachEar, StereoFramesTest,
                         ::testing::Values(EarCase{Ear::Both, true, true}, EarCase{Ear::Left, true, false},
                                           EarCase{Ear::Right, false, true}));

TEST(StereoFrames, ATrailingOddByteIsNoSample)
{
    const Bytes mono = {0x34, 0x12, 0x56};
    EXPECT_EQ(StereoBytesFor(mono.size()), 4u);
    EXPECT_EQ(StereoFrames(mono, Ear::Left), (Bytes{0x34, 0x12, 0, 0}));
    EXPECT_TRUE(StereoFrames({}, Ear::Right).empty());
}

}  // namespace
}  // namespace tavolen
