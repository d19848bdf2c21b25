#pragma once
// A complete 16-bit mono PCM WAVE file held in one heap block: the 44-byte header, then the
// samples. The same bytes are played from memory and written to disk unchanged. Images are made
// at 48 kHz, or at the rate of the output that plays them so that nothing resamples them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

namespace tavolen {

inline constexpr std::size_t kWaveHeaderSize = 44;
inline constexpr std::uint32_t kSampleRate = 48000;
// The rate as the synthesis divides by it: t = j / 48000.0.
inline constexpr double kSampleRateHz = kSampleRate;

// The length at `rate` of what lasts `samplesAt48k` samples at 48000 Hz: the same time, to the
// nearest sample (a half up). At 48000 Hz every length is itself.
constexpr std::uint32_t SamplesAt(std::uint32_t samplesAt48k, std::uint32_t rate) noexcept
{
    return static_cast<std::uint32_t>((std::uint64_t{samplesAt48k} * rate + kSampleRate / 2) / kSampleRate);
}

// Block capacities: the data size of the image plus 1024 bytes of slack.
inline constexpr std::size_t kTwoSecondCapacity = 193024;  // check sequence, tones, silence
inline constexpr std::size_t kChimeCapacity = 49024;
inline constexpr std::size_t kBuzzCapacity = 65024;
inline constexpr std::size_t kSampleSoundCapacity = 97024;

class WaveImage {
public:
    WaveImage() = default;

    // Takes the block from the C allocator. Returns an image that tests false when memory is
    // short, so the window that asked can report it; never throws.
    static WaveImage Allocate(std::size_t capacity) noexcept;

    explicit operator bool() const noexcept { return static_cast<bool>(m_block); }
    std::size_t capacity() const noexcept { return m_capacity; }
    std::uint8_t* data() noexcept { return m_block.get(); }
    const std::uint8_t* data() const noexcept { return m_block.get(); }

    // The samples the last WriteWaveHeader announced, and the bytes in use (header + data).
    std::uint32_t sampleCount() const noexcept { return m_sampleCount; }
    std::size_t size() const noexcept { return kWaveHeaderSize + 2 * std::size_t{m_sampleCount}; }
    std::span<const std::uint8_t> bytes() const noexcept { return {data(), size()}; }
    std::span<const std::uint8_t> pcm() const noexcept { return bytes().subspan(kWaveHeaderSize); }
    // The rate the last WriteWaveHeader announced, Hz.
    std::uint32_t sampleRate() const noexcept { return m_sampleRate; }

private:
    friend void WriteWaveHeader(WaveImage& image, std::uint32_t sampleCount, std::uint32_t sampleRate) noexcept;

    struct FreeBlock {
        void operator()(std::uint8_t* p) const noexcept { std::free(p); }
    };
    std::unique_ptr<std::uint8_t[], FreeBlock> m_block;
    std::size_t m_capacity = 0;
    std::uint32_t m_sampleCount = 0;
    std::uint32_t m_sampleRate = kSampleRate;
};

// Tests replace the allocator to reach the out-of-memory paths; nullptr restores malloc.
using BlockAllocator = void* (*)(std::size_t);
void SetBlockAllocatorForTesting(BlockAllocator allocator) noexcept;

// Writes the 44 header bytes for sampleCount samples at `sampleRate` at the start of the block.
void WriteWaveHeader(WaveImage& image, std::uint32_t sampleCount, std::uint32_t sampleRate = kSampleRate) noexcept;

// The block an image of `sampleCount` samples takes: its data size plus 1024 bytes of slack, as
// the capacities above.
constexpr std::size_t CapacityFor(std::uint32_t sampleCount) noexcept
{
    return 2 * std::size_t{sampleCount} + 1024;
}

// Makes sure `image` can hold `sampleCount` samples, replacing its block with a larger one when
// it cannot. False, with the image unchanged, when memory is short.
bool MakeRoom(WaveImage& image, std::uint32_t sampleCount) noexcept;

// Stores sample `index`: truncated toward zero to 32 bits, low 16 bits kept, low byte first.
// No rounding and no clamping: every generator keeps its samples inside the 16-bit range.
inline void StoreSample(WaveImage& image, std::size_t index, double s) noexcept
{
    const auto value = static_cast<std::uint32_t>(static_cast<std::int32_t>(s));
    std::uint8_t* p = image.data() + kWaveHeaderSize + 2 * index;
    p[0] = static_cast<std::uint8_t>(value & 0xFF);
    p[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace tavolen
