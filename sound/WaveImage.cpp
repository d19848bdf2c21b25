/*
 * Allocates the heap block of a WAVE image and lays out its header byte by byte, low byte first,
 * whatever the machine's own order. A caller gets a block from Allocate or MakeRoom, then
 * WriteWaveHeader fills the header and records the count and rate that size() and pcm() rely on.
 */
#include "sound/WaveImage.h"

#include <cassert>
#include <cstring>
#include <utility>

namespace tavolen {

namespace {

// Null means malloc. Blocks are released with std::free, so a replacement must return memory that
// free accepts.
BlockAllocator g_allocator = nullptr;

void PutTag(std::uint8_t* p, const char (&tag)[5]) noexcept
{
    // The array's fifth byte is the terminating null, which must not spill into the next field.
    std::memcpy(p, tag, 4);
}

void PutU16(std::uint8_t* p, std::uint16_t v) noexcept
{
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(std::uint8_t* p, std::uint32_t v) noexcept
{
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    p[2] = static_cast<std::uint8_t>((v >> 16) & 0xFF);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

}  // namespace

WaveImage WaveImage::Allocate(std::size_t capacity) noexcept
{
    void* p = g_allocator ? g_allocator(capacity) : std::malloc(capacity);
    WaveImage image;
    if (p) {
        image.m_block.reset(static_cast<std::uint8_t*>(p));
        image.m_capacity = capacity;
    }
    return image;
}

void SetBlockAllocatorForTesting(BlockAllocator allocator) noexcept
{
    g_allocator = allocator;
}

void WriteWaveHeader(WaveImage& image, std::uint32_t sampleCount, std::uint32_t sampleRate) noexcept
{
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBitsPerSample = 16;
    constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
    const std::uint32_t dataSize = sampleCount * kBlockAlign;
    // Callers must make room first: this check disappears when NDEBUG is defined.
    assert(image && image.capacity() >= kWaveHeaderSize + std::size_t{dataSize});

    std::uint8_t* p = image.data();
    PutTag(p + 0, "RIFF");
    // The size leaves out the first 8 bytes: 48000 samples make 96000 data bytes, 96036 here and
    // 96044 in total.
    PutU32(p + 4, 4 + 24 + 8 + dataSize);  // "WAVE" + fmt chunk (8 + 16) + data chunk (8 + data)
    PutTag(p + 8, "WAVE");
    PutTag(p + 12, "fmt ");
    PutU32(p + 16, 16);  // fmt payload: 2+2+4+4+2+2 bytes
    PutU16(p + 20, 1);   // PCM
    PutU16(p + 22, kChannels);
    PutU32(p + 24, sampleRate);
    PutU32(p + 28, sampleRate * kBlockAlign);  // byte rate: rate × 2
    PutU16(p + 32, kBlockAlign);               // channels × bits / 8
    PutU16(p + 34, kBitsPerSample);
    PutTag(p + 36, "data");
    PutU32(p + 40, dataSize);  // sampleCount × block alignment
    image.m_sampleCount = sampleCount;
    image.m_sampleRate = sampleRate;
}

bool MakeRoom(WaveImage& image, std::uint32_t sampleCount) noexcept
{
    const std::size_t needed = CapacityFor(sampleCount);
    if (image && image.capacity() >= needed)
        return true;
    // Allocated before the old block is released, so a failure leaves the image as it was.
    WaveImage larger = WaveImage::Allocate(needed);
    if (!larger)
        return false;
    // Frees the old block without copying it and resets the sample count to 0, so header and
    // samples must be written again.
    image = std::move(larger);
    return true;
}

}  // namespace tavolen
