#pragma once
// Routes the images' mono samples to one ear: interleaved 16-bit little-endian stereo frames,
// front left then front right. The chosen channel carries each sample exactly, the other zero;
// Both carries it in both. The images themselves stay mono.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "sound/Ear.h"

namespace tavolen {

inline constexpr std::size_t kMonoFrameBytes = 2;
inline constexpr std::size_t kStereoFrameBytes = 4;

// The bytes the stereo frames of `monoBytes` of mono PCM take; a trailing odd byte is no sample.
constexpr std::size_t StereoBytesFor(std::size_t monoBytes) noexcept
{
    return monoBytes / kMonoFrameBytes * kStereoFrameBytes;
}

// Writes as many whole frames of `mono` as `stereo` holds and returns the bytes written, so a
// back end can convert in chunks of its own buffer's size.
std::size_t WriteStereoFrames(std::span<const std::uint8_t> mono, Ear ear, std::span<std::uint8_t> stereo) noexcept;

// All of `mono` as stereo frames.
std::vector<std::uint8_t> StereoFrames(std::span<const std::uint8_t> mono, Ear ear);

}  // namespace tavolen
