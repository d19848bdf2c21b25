#pragma once
// Reading built images back in the sound tests: samples as integers and the whole-image hash the
// golden values are given in.

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "sound/WaveImage.h"

namespace tavolen::golden {

inline std::uint64_t Fnv1a64(std::span<const std::uint8_t> bytes)
{
    std::uint64_t h = 0xcbf29ce484222325u;
    for (const std::uint8_t b : bytes) {
        h ^= b;
        h *= 0x100000001b3u;
    }
    return h;
}

inline std::int16_t SampleAt(const WaveImage& image, std::size_t index)
{
    const std::uint8_t* p = image.data() + kWaveHeaderSize + 2 * index;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

inline std::vector<std::int16_t> Samples(const WaveImage& image)
{
    std::vector<std::int16_t> out(image.sampleCount());
    for (std::size_t j = 0; j < out.size(); ++j)
        out[j] = SampleAt(image, j);
    return out;
}

inline std::uint32_t U32At(const WaveImage& image, std::size_t offset)
{
    const std::uint8_t* p = image.data() + offset;
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}

// Fills the whole block with junk, so that any byte a builder fails to rewrite shows in the hash.
inline void Scribble(WaveImage& image) { std::memset(image.data(), 0xA5, image.capacity()); }

}  // namespace tavolen::golden
