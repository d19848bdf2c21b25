/*
 * Compares generated sounds with stored reference hashes and samples, then checks properties that
 * need no reference: loudness limits, silent gaps, zero starts, header fields and lengths. Most
 * tests share a fixture that allocates one block per kind of sound and fills it with Scribble
 * before the test body runs. A test builds into a block, confirms the sample count, then reads
 * samples back. Builders overwrite the block in place, so a result has to be examined before the
 * next build into the same block. Calls without a rate argument work at 48000 samples per second;
 * the tests near the end pass other rates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "sound/CheckSounds.h"
#include "sound/SampleSound.h"
#include "tests/sound/golden/golden_support.h"
#include "tests/sound/golden/golden_values.h"

namespace tavolen {
namespace {

using golden::Fnv1a64;
using golden::SampleAt;
using golden::Samples;
using golden::Scribble;

// Length in samples of one tone, and equally of the gap after it: 0.2 s at 48000 Hz. Five tones
// with five gaps make 10 × 9600 = 96000 samples, the full two seconds.
constexpr std::size_t kSlot = 9600;

// Index 0 of the flags is left out because slots are numbered from 1. With slots 1, 3 and 4 set
// the text is "10110".
std::string SlotText(const SlotFlags& slots)
{
    std::string text;
    for (int i = 1; i <= 5; ++i)
        text += slots[i] ? '1' : '0';
    return text;
}

// Complements the hash, which tells only that something differs: each mismatch here names its
// sample and both values. EXPECT rather than ASSERT lets the remaining samples be reported too.
template <std::size_t N>
void ExpectSamples(const WaveImage& image, const std::array<golden::Sample, N>& expected)
{
    for (const golden::Sample& s : expected)
        EXPECT_EQ(SampleAt(image, s.index), s.value) << "sample " << s.index;
}

// Widening to int before abs matters for -32768, whose magnitude does not fit in 16 bits. An empty
// vector gives 0.
int MaxMagnitude(const std::vector<std::int16_t>& samples)
{
    int m = 0;
    for (const std::int16_t s : samples)
        m = std::max(m, std::abs(int{s}));
    return m;
}

class CheckSoundsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test builds into a
        // block that could not be allocated.
        ASSERT_TRUE(m_long && m_chime && m_buzz);
        Scribble(m_long);
        Scribble(m_chime);
        Scribble(m_buzz);
    }

    WaveImage m_long = WaveImage::Allocate(kTwoSecondCapacity);
    WaveImage m_chime = WaveImage::Allocate(kChimeCapacity);
    WaveImage m_buzz = WaveImage::Allocate(kBuzzCapacity);
};

// Golden values come from tests/sound/golden/make_golden.py, an independent reading of the
// formulas; the blocks are scribbled first, so every byte of each image must be rewritten.

TEST_F(CheckSoundsTest, CheckSequencesMatchTheReference)
{
    for (const golden::SequenceCase& c : golden::kSequences) {
        SCOPED_TRACE(::testing::Message() << "f " << c.f << " V " << c.V << " slots " << SlotText(c.slots));
        Scribble(m_long);
        BuildCheckSequence(m_long, c.f, c.V, c.slots);
        // Fatal on purpose: the stored sample positions assume this length, so a wrong count ends
        // the test before they are read.
        ASSERT_EQ(m_long.sampleCount(), kTwoSecondSamples);
        EXPECT_EQ(Fnv1a64(m_long.bytes()), c.hash);
        ExpectSamples(m_long, c.samples);
    }
}

TEST_F(CheckSoundsTest, ContinuousTonesMatchTheReference)
{
    for (const golden::ToneCase& c : golden::kTones) {
        SCOPED_TRACE(::testing::Message() << "f " << c.f << " V " << c.V << " fade " << c.fade);
        Scribble(m_long);
        BuildContinuousTone(m_long, c.f, c.V, c.fade);
        ASSERT_EQ(m_long.sampleCount(), kTwoSecondSamples);
        EXPECT_EQ(Fnv1a64(m_long.bytes()), c.hash);
        ExpectSamples(m_long, c.samples);
    }
}

TEST_F(CheckSoundsTest, SilenceMatchesTheReference)
{
    // SetUp has already scribbled this block and nothing has been built into it since, so another
    // Scribble is not needed.
    BuildSilence(m_long);
    ASSERT_EQ(m_long.sampleCount(), kTwoSecondSamples);
    EXPECT_EQ(Fnv1a64(m_long.bytes()), golden::kSilenceHash);
}

TEST_F(CheckSoundsTest, VerdictSoundsMatchTheReference)
{
    for (const golden::ChimeCase& c : golden::kChimes) {
        SCOPED_TRACE(::testing::Message() << "chime V " << c.V);
        Scribble(m_chime);
        BuildCorrectChime(m_chime, c.V);
        ASSERT_EQ(m_chime.sampleCount(), kChimeSamples);
        EXPECT_EQ(Fnv1a64(m_chime.bytes()), c.hash);
        ExpectSamples(m_chime, c.samples);
    }
    for (const golden::BuzzCase& c : golden::kBuzzes) {
        SCOPED_TRACE(::testing::Message() << "buzz V " << c.V);
        Scribble(m_buzz);
        BuildWrongBuzz(m_buzz, c.V);
        ASSERT_EQ(m_buzz.sampleCount(), kBuzzSamples);
        EXPECT_EQ(Fnv1a64(m_buzz.bytes()), c.hash);
        ExpectSamples(m_buzz, c.samples);
    }
}

// Frequencies across the range, including the edges of the phase offset and a sub-hertz tone
// whose two seconds never reach a full crest.
const double kAlmost24000 = std::nextafter(24000.0, 0.0);
const double kToneFrequencies[] = {0.11, 1.0, 20.0, 440.0, 1234.5, 12000.0, 23999.0, 23999.9, kAlmost24000, 24000.0};

TEST_F(CheckSoundsTest, TestTonesStayWithinSevenTenthsOfTheVolume)
{
    SlotFlags all{};
    // Starts at element 1 because element 0 stands for no slot.
    std::fill(all.begin() + 1, all.end(), true);
    // The limits are 0.7, 6300 and 21000. At volume 1 the limit lies below one step, so the
    // samples must all be 0.
    for (const int V : {1, 9000, 30000}) {
        for (const double f : kToneFrequencies) {
            SCOPED_TRACE(::testing::Message() << "f " << f << " V " << V);
            BuildCheckSequence(m_long, f, V, all);
            EXPECT_LE(MaxMagnitude(Samples(m_long)), 0.7 * V);
            BuildContinuousTone(m_long, f, V, true);
            EXPECT_LE(MaxMagnitude(Samples(m_long)), 0.7 * V);
            // Unfaded, the loudest sample is the normalised crest whatever the sampling grid.
            BuildContinuousTone(m_long, f, V, false);
            EXPECT_NEAR(MaxMagnitude(Samples(m_long)), std::trunc(0.7 * V), 1.0);
        }
    }
}

TEST_F(CheckSoundsTest, AtHalfTheSamplingRateSamplesAlternateBetweenPlusAndMinusGain)
{
    constexpr int V = 9000;
    const double g = std::trunc(0.7 * V);
    BuildContinuousTone(m_long, 24000.0, V, false);
    const auto s = Samples(m_long);
    // At 24000 Hz the phase advances half a turn per sample. Starting at phase 0, each sample
    // would fall on a zero crossing and the tone would vanish; the offset puts them on the crests
    // instead, here +6300, -6300 and so on.
    for (std::size_t j = 0; j < s.size(); ++j)
        ASSERT_NEAR(s[j], j % 2 == 0 ? g : -g, 1.0) << "sample " << j;
}

TEST_F(CheckSoundsTest, OnlyExactly24000GetsThePhaseOffset)
{
    // Unfaded, sample 0 is g × sin(φ): the full gain with the offset, 0 without.
    const std::pair<double, int> cases[] = {{24000.0, 6300},
                                            {kAlmost24000, 0},
                                            {23999.999999, 0},
                                            {23999.0, 0},
                                            {12000.0, 0}};
    for (const auto& [f, first] : cases) {
        SCOPED_TRACE(::testing::Message() << "f " << f);
        // The fade has to be off: it makes sample 0 zero at any frequency, which would hide the
        // offset.
        BuildContinuousTone(m_long, f, 9000, false);
        EXPECT_EQ(SampleAt(m_long, 0), first);
    }
}

TEST_F(CheckSoundsTest, AtAQuarterOfTheSamplingRateSamplesCycleZeroPlusZeroMinus)
{
    constexpr int V = 30000;
    const double g = std::trunc(0.7 * V);
    // 12000 Hz is a quarter turn per sample at 48000 Hz, so the sine is read at 0, 90, 180 and 270
    // degrees; g is 21000 here.
    const double cycle[] = {0.0, g, 0.0, -g};
    BuildContinuousTone(m_long, 12000.0, V, false);
    const auto s = Samples(m_long);
    for (std::size_t j = 0; j < s.size(); ++j)
        ASSERT_NEAR(s[j], cycle[j % 4], 1.0) << "sample " << j;
}

TEST_F(CheckSoundsTest, EverySlotPatternSoundsOnlyItsSlotsAllAlike)
{
    // Covers every combination, from 0 with no slot sounding to 31 with all five. Bit i - 1 stands
    // for slot i, so pattern 13 (binary 01101) sets slots 1, 3 and 4.
    for (unsigned pattern = 0; pattern < 32; ++pattern) {
        SlotFlags slots{};
        for (int i = 1; i <= 5; ++i)
            slots[i] = (pattern >> (i - 1)) & 1;
        SCOPED_TRACE(::testing::Message() << "slots " << SlotText(slots));
        Scribble(m_long);
        BuildCheckSequence(m_long, 440.0, 9000, slots);
        const auto s = Samples(m_long);
        // Part 0 is where the tone starts, part 1 where its gap starts and part 2 where the gap
        // ends. For example, slot(3, 1) is 2 × 19200 + 9600 = 48000, and slot(5, 2) is 96000, the
        // end of the samples.
        const auto slot = [&](int i, std::size_t part) { return s.begin() + (i - 1) * 2 * kSlot + part * kSlot; };
        // Zero means that no sounding slot has been met yet, which works because slot numbers
        // start at 1. The first one found becomes the pattern for the later ones.
        int firstSounding = 0;
        for (int i = 1; i <= 5; ++i) {
            const bool silent = std::all_of(slot(i, 0), slot(i, 1), [](std::int16_t v) { return v == 0; });
            EXPECT_EQ(silent, !slots[i]) << "slot " << i;
            // Checked before the silent slots are skipped, so gaps must be silent whether or not
            // their slot sounds.
            EXPECT_TRUE(std::all_of(slot(i, 1), slot(i, 2), [](std::int16_t v) { return v == 0; }))
                << "gap after slot " << i;
            if (!slots[i])
                continue;
            if (firstSounding == 0)
                firstSounding = i;
            else  // t restarts in every slot
                EXPECT_TRUE(std::equal(slot(i, 0), slot(i, 1), slot(firstSounding, 0))) << "slot " << i;
        }
    }
}

TEST_F(CheckSoundsTest, FadedTonesStartAtZeroAndEndNearZero)
{
    SlotFlags first{};
    first[1] = true;
    constexpr int V = 30000;
    for (const double f : kToneFrequencies) {
        SCOPED_TRACE(::testing::Message() << "f " << f);
        BuildCheckSequence(m_long, f, V, first);
        // At 24000 Hz the unfaded sine begins at full gain, so there the zero comes from the fade
        // alone.
        EXPECT_EQ(SampleAt(m_long, 0), 0);
        // The limit is 21000 / 2000 = 10.5, so the last tone sample may be at most 10 in
        // magnitude. For the continuous tone below it is 21000 / 1000 = 21.
        EXPECT_LE(std::abs(SampleAt(m_long, kSlot - 1)), 0.7 * V / 2000);  // last factor 1/2000
        BuildContinuousTone(m_long, f, V, true);
        EXPECT_EQ(SampleAt(m_long, 0), 0);
        EXPECT_LE(std::abs(SampleAt(m_long, kTwoSecondSamples - 1)), 0.7 * V / 1000);
    }
}

TEST_F(CheckSoundsTest, VerdictSegmentsStartAtZeroAndTheBuzzPausesBetweenBursts)
{
    constexpr int V = 30000;
    BuildCorrectChime(m_chime, V);
    EXPECT_EQ(SampleAt(m_chime, 0), 0);
    EXPECT_EQ(SampleAt(m_chime, 8000), 0);
    BuildWrongBuzz(m_buzz, V);
    EXPECT_EQ(SampleAt(m_buzz, 0), 0);
    EXPECT_EQ(SampleAt(m_buzz, 8000), 0);
    // One limit serves the last ten samples: the earliest has a release factor of 10/5000, giving
    // 1.1 × 21000 × 10 / 5000 = 46.2.
    for (std::size_t j = 7990; j < 8000; ++j)  // the first burst's release ends at 1/5000
        EXPECT_LE(std::abs(SampleAt(m_buzz, j)), 1.1 * 0.7 * V * 10 / 5000) << "sample " << j;
}

// A sample past the 16-bit range would wrap and show as a jump of about 65536 between
// neighbours; the verdict sounds change by a few thousand per sample at most.
TEST_F(CheckSoundsTest, VerdictSoundsStayInside16BitsAtFullVolume)
{
    BuildCorrectChime(m_chime, 30000);
    BuildWrongBuzz(m_buzz, 30000);
    for (const WaveImage* image : {&m_chime, &m_buzz}) {
        const auto s = Samples(*image);
        for (std::size_t j = 1; j < s.size(); ++j)
            ASSERT_LT(std::abs(s[j] - s[j - 1]), 16384) << "sample " << j;
        // The jump check would not notice crests flattened at the top of the range. The strict
        // comparison also rejects a sample held at 32767.
        EXPECT_LT(MaxMagnitude(s), 32767);
    }
}

// At another output rate every sound keeps its formulas and lengths in time; the reference
// computes them at 44100 Hz on its own. At half that rate the tone gets the phase offset that
// 24000 Hz has at 48000 Hz.
TEST(SoundsAtAnotherRate, MatchTheReferenceAt44100)
{
    constexpr std::uint32_t kRate = 44100;
    SlotFlags pattern{};
    // Slots 1, 3 and 4 are used by the Sequence case alone; they must agree with the pattern
    // behind its stored hash.
    pattern[1] = true;
    pattern[3] = true;
    pattern[4] = true;
    for (const golden::RateCase& c : golden::kAt44100) {
        SCOPED_TRACE(::testing::Message() << "sound " << static_cast<int>(c.sound) << " f " << c.f);
        WaveImage image;
        ASSERT_TRUE(MakeRoom(image, c.samples));
        Scribble(image);
        switch (c.sound) {
        case golden::Sound::Sequence: BuildCheckSequence(image, c.f, c.V, pattern, kRate); break;
        case golden::Sound::Tone: BuildContinuousTone(image, c.f, c.V, false, kRate); break;
        case golden::Sound::FadedTone: BuildContinuousTone(image, c.f, c.V, true, kRate); break;
        case golden::Sound::Chime: BuildCorrectChime(image, c.V, kRate); break;
        case golden::Sound::Buzz: BuildWrongBuzz(image, c.V, kRate); break;
        case golden::Sound::SampleSound: BuildSampleSound(image, c.V, kRate); break;
        }
        ASSERT_EQ(image.sampleCount(), c.samples);
        EXPECT_EQ(image.sampleRate(), kRate);
        // In a WAVE header with the usual 44-byte layout, offset 24 holds the sample rate and
        // offset 28 the bytes per second. Mono 16-bit samples take 2 bytes each, hence 88200 at
        // this rate.
        EXPECT_EQ(golden::U32At(image, 24), kRate);
        EXPECT_EQ(golden::U32At(image, 28), 2 * kRate);
        EXPECT_EQ(Fnv1a64(image.bytes()), c.hash);
    }
    // The durations stay at 2 s, 1/2 s and 2/3 s: the buzz has 32000 samples at 48000 Hz and 44100
    // × 2/3 = 29400 here.
    EXPECT_EQ(TwoSecondSamples(kRate), 88200u);
    EXPECT_EQ(ChimeSamples(kRate), 22050u);
    EXPECT_EQ(BuzzSamples(kRate), 29400u);
}

// A block made for 48000 Hz is too small at 96000 Hz: it is replaced, and kept when big enough.
TEST(SoundsAtAnotherRate, MakeRoomGrowsABlockOnlyWhenItMust)
{
    WaveImage image = WaveImage::Allocate(kTwoSecondCapacity);
    // Kept only to compare addresses. It must not be read through after the second MakeRoom, which
    // replaces the block.
    const std::uint8_t* block = image.data();
    // This needs 88200 samples, fewer than the 96000 the block was made for, so the address must
    // not change. At 96000 Hz the need is 192000.
    ASSERT_TRUE(MakeRoom(image, TwoSecondSamples(44100)));
    EXPECT_EQ(image.data(), block);
    ASSERT_TRUE(MakeRoom(image, TwoSecondSamples(96000)));
    EXPECT_GE(image.capacity(), CapacityFor(192000));
    BuildContinuousTone(image, 24000.0, 9000, true, 96000);
    EXPECT_EQ(image.sampleCount(), 192000u);
}

TEST_F(CheckSoundsTest, ZeroVolumeKeepsFullLengthsAndHeadersButIsSilent)
{
    SlotFlags all{};
    std::fill(all.begin() + 1, all.end(), true);
    // The builds are stored as callables so that the loop can scribble the target immediately
    // before each one. Otherwise silence left in m_long by an earlier entry could pass for the
    // result of a later one.
    const std::pair<std::function<void()>, WaveImage*> builds[] = {
        {[&] { BuildCheckSequence(m_long, 24000.0, 0, all); }, &m_long},
        {[&] { BuildCheckSequence(m_long, 20.0, 0, all); }, &m_long},
        {[&] { BuildContinuousTone(m_long, 24000.0, 0, false); }, &m_long},
        {[&] { BuildContinuousTone(m_long, 12000.0, 0, true); }, &m_long},
        {[&] { BuildSilence(m_long); }, &m_long},
        {[&] { BuildCorrectChime(m_chime, 0); }, &m_chime},
        {[&] { BuildWrongBuzz(m_buzz, 0); }, &m_buzz},
    };
    // Indexed together with builds, so both lists must keep the same order and length.
    const std::uint32_t lengths[] = {96000, 96000, 96000, 96000, 96000, 24000, 32000};
    for (std::size_t k = 0; k < std::size(builds); ++k) {
        SCOPED_TRACE(::testing::Message() << "build " << k);
        WaveImage& image = *builds[k].second;
        Scribble(image);
        builds[k].first();
        ASSERT_EQ(image.sampleCount(), lengths[k]);
        // The RIFF size at offset 4 leaves out its own first 8 bytes: 44 - 8 = 36 plus the sample
        // data. For 24000 samples that is 48036, with 48000 as the data size at offset 40.
        EXPECT_EQ(golden::U32At(image, 4), 36 + 2 * lengths[k]);
        EXPECT_EQ(golden::U32At(image, 40), 2 * lengths[k]);
        const auto s = Samples(image);
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](std::int16_t v) { return v == 0; }));
    }
}

}  // namespace
}  // namespace tavolen
