/*
 * Checks the in-memory WAV image from three sides: the header bytes, the storing of single samples
 * and the ownership of the block. The header and sample tests first fill the block with 0xA5, so
 * that a byte written in the wrong place, or not written, shows. The allocator tests swap in a
 * replacement function, read what it recorded through static members, and rely on the fixture to
 * put the C allocator back.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <vector>

#include "sound/WaveImage.h"

namespace tavolen {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct HeaderCase {
    std::uint32_t samples;
    std::array<std::uint8_t, 4> riffSize;
    std::array<std::uint8_t, 4> dataSize;
};

void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.samples << " samples";
}

// Builds the 44-byte header for 48000 Hz, mono, 16-bit PCM, where only the two sizes vary. Numbers
// are low byte first: 0x80, 0xBB is 48000 and 0x00, 0x77, 0x01 is 96000 bytes per second. The data
// size is 2 * samples and the RIFF size is 36 more, so 24000 samples give 48000 (0xBB80) and 48036
// (0xBBA4).
Bytes ExpectedHeader(const HeaderCase& c)
{
    const auto [r0, r1, r2, r3] = c.riffSize;
    const auto [d0, d1, d2, d3] = c.dataSize;
    return Bytes{'R', 'I', 'F', 'F', r0, r1, r2,  r3,  'W', 'A',  'V',  'E', 'f', 'm', 't',
                 ' ', 16,  0,   0,   0,  1,  0,   1,   0,   0x80, 0xBB, 0,   0,   0,   0x77,
                 1,   0,   2,   0,   16, 0,  'd', 'a', 't', 'a',  d0,   d1,  d2,  d3};
}

class WaveHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(WaveHeaderTest, WritesTheFixedLayoutWithBothSizes)
{
    const HeaderCase& c = GetParam();
    // The 2 spare bytes keep the first byte after the header inside the block even for 0 samples,
    // and make capacity() differ from the size() expected below.
    WaveImage image = WaveImage::Allocate(kWaveHeaderSize + 2 * std::size_t{c.samples} + 2);
    ASSERT_TRUE(image);
    std::memset(image.data(), 0xA5, image.capacity());

    WriteWaveHeader(image, c.samples);

    EXPECT_EQ(Bytes(image.data(), image.data() + kWaveHeaderSize), ExpectedHeader(c));
    EXPECT_EQ(image.sampleCount(), c.samples);
    EXPECT_EQ(image.size(), kWaveHeaderSize + 2 * std::size_t{c.samples});
    EXPECT_EQ(image.bytes().size(), image.size());
    EXPECT_EQ(image.pcm().data(), image.data() + kWaveHeaderSize);
    EXPECT_EQ(image.data()[kWaveHeaderSize], 0xA5) << "the header must not touch the samples";
}

// The sizes of every image the program builds, and an empty one.
INSTANTIATE_TEST_SUITE_P(ImageSizes, WaveHeaderTest,
                         ::testing::Values(HeaderCase{96000, {0x24, 0xEE, 0x02, 0x00}, {0x00, 0xEE, 0x02, 0x00}},
                                           HeaderCase{24000, {0xA4, 0xBB, 0x00, 0x00}, {0x80, 0xBB, 0x00, 0x00}},
                                           HeaderCase{32000, {0x24, 0xFA, 0x00, 0x00}, {0x00, 0xFA, 0x00, 0x00}},
                                           HeaderCase{48000, {0x24, 0x77, 0x01, 0x00}, {0x00, 0x77, 0x01, 0x00}},
                                           HeaderCase{0, {0x24, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0x00}}));

TEST(WaveHeader, RewritingForAnotherLengthReplacesBothSizes)
{
    WaveImage image = WaveImage::Allocate(kTwoSecondCapacity);
    ASSERT_TRUE(image);
    WriteWaveHeader(image, 96000);
    // Going from long to short shows a stale high byte: the third byte of both sizes must fall
    // from 0x02 to 0x00.
    WriteWaveHeader(image, 24000);
    EXPECT_EQ(Bytes(image.data(), image.data() + kWaveHeaderSize),
              ExpectedHeader({24000, {0xA4, 0xBB, 0x00, 0x00}, {0x80, 0xBB, 0x00, 0x00}}));
    EXPECT_EQ(image.sampleCount(), 24000u);
}

struct StoreCase {
    double s;
    std::uint8_t low;
    std::uint8_t high;
};

void PrintTo(const StoreCase& c, std::ostream* os)
{
    *os << "s=" << c.s;
}

class StoreSampleTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreSampleTest, TruncatesTowardZeroAndKeepsTheLow16BitsLowByteFirst)
{
    const StoreCase& c = GetParam();
    // Room for three samples. Only the middle one is stored, so its neighbours show a write that
    // is too wide or misplaced.
    WaveImage image = WaveImage::Allocate(kWaveHeaderSize + 6);
    ASSERT_TRUE(image);
    std::memset(image.data(), 0xA5, image.capacity());

    StoreSample(image, 1, c.s);

    const std::uint8_t* p = image.data() + kWaveHeaderSize;
    EXPECT_EQ((Bytes{p, p + 6}), (Bytes{0xA5, 0xA5, c.low, c.high, 0xA5, 0xA5}));
}

// -1.7 tells truncation from rounding: it must give -1 (0xFFFF), where rounding or flooring would
// give -2 (0xFFFE). For the wrapped values, 40000 is 0x9C40, and -40000 becomes 65536 - 40000 =
// 25536, or 0x63C0.
INSTANTIATE_TEST_SUITE_P(Values, StoreSampleTest,
                         ::testing::Values(StoreCase{-0.9, 0x00, 0x00}, StoreCase{-1.7, 0xFF, 0xFF},
                                           StoreCase{12.9, 0x0C, 0x00}, StoreCase{0.999, 0x00, 0x00},
                                           StoreCase{-0.0, 0x00, 0x00}, StoreCase{300.0, 0x2C, 0x01},
                                           StoreCase{32767.99, 0xFF, 0x7F}, StoreCase{-32768.9, 0x00, 0x80},
                                           // No clamping: out of range wraps to the low 16 bits.
                                           StoreCase{40000.0, 0x40, 0x9C}, StoreCase{-40000.7, 0xC0, 0x63}));

// Restores the C allocator whatever a test did.
class BlockAllocatorTest : public ::testing::Test {
protected:
    // GoogleTest calls this even when a failed ASSERT has left the test early, so a replacement
    // cannot reach later tests.
    void TearDown() override { SetBlockAllocatorForTesting(nullptr); }

    // Static because the replacements are plain functions with no fixture object to write to. The
    // values outlast a test, so each test that reads them must allocate through a replacement
    // first.
    static inline std::size_t s_requested = 0;
    static inline void* s_handedOut = nullptr;

    static void* Refuse(std::size_t n)
    {
        s_requested = n;
        return nullptr;
    }
    static void* Record(std::size_t n)
    {
        s_requested = n;
        // Has to come from malloc, since the image releases its block with free.
        s_handedOut = std::malloc(n);
        return s_handedOut;
    }
};

TEST_F(BlockAllocatorTest, AllocatesTheRequestedCapacity)
{
    const WaveImage image = WaveImage::Allocate(kTwoSecondCapacity);
    ASSERT_TRUE(image);
    EXPECT_EQ(image.capacity(), kTwoSecondCapacity);
    EXPECT_NE(image.data(), nullptr);
    EXPECT_EQ(image.sampleCount(), 0u);
}

TEST_F(BlockAllocatorTest, ShortMemoryGivesAnImageThatTestsFalse)
{
    SetBlockAllocatorForTesting(Refuse);
    const WaveImage image = WaveImage::Allocate(kChimeCapacity);
    EXPECT_EQ(s_requested, kChimeCapacity);
    EXPECT_FALSE(image);
    EXPECT_EQ(image.data(), nullptr);
    // A failed allocation must report no capacity, not the size that was asked for.
    EXPECT_EQ(image.capacity(), 0u);

    SetBlockAllocatorForTesting(nullptr);
    EXPECT_TRUE(WaveImage::Allocate(kChimeCapacity)) << "nullptr must restore the C allocator";
}

TEST_F(BlockAllocatorTest, KeepsTheReplacementsBlockAndFreesItWithFree)
{
    SetBlockAllocatorForTesting(Record);
    {
        const WaveImage image = WaveImage::Allocate(kBuzzCapacity);
        EXPECT_EQ(s_requested, kBuzzCapacity);
        EXPECT_EQ(image.data(), s_handedOut);
        EXPECT_EQ(image.capacity(), kBuzzCapacity);
    }  // the sanitizer build reports a leak or a mismatched release here
}

TEST(WaveImageDefault, HoldsNoBlock)
{
    const WaveImage image;
    EXPECT_FALSE(image);
    EXPECT_EQ(image.capacity(), 0u);
    // With no block there is no header to read a count from, so the answer must be 0 without
    // touching memory.
    EXPECT_EQ(image.sampleCount(), 0u);
}

}  // namespace
}  // namespace tavolen
