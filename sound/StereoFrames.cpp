/*
 * Turns mono PCM into stereo frames by copying bytes, either into a caller's buffer or into a new
 * vector.
 */
#include "sound/StereoFrames.h"

#include <algorithm>

namespace tavolen {

std::size_t WriteStereoFrames(std::span<const std::uint8_t> mono, Ear ear, std::span<std::uint8_t> stereo) noexcept
{
    // The shorter side decides: 7 mono bytes and 10 stereo bytes give min(3, 2) = 2 frames, so 8
    // bytes are written.
    const std::size_t frames = std::min(mono.size() / kMonoFrameBytes, stereo.size() / kStereoFrameBytes);
    // Only the opposite ear silences a side, so Both leaves the two flags true.
    const bool left = ear != Ear::Right;
    const bool right = ear != Ear::Left;
    const std::uint8_t* in = mono.data();
    std::uint8_t* out = stereo.data();
    // Bytes are copied as they are: the sample's bit pattern reaches the channel unchanged.
    for (std::size_t i = 0; i < frames; ++i, in += kMonoFrameBytes, out += kStereoFrameBytes) {
        out[0] = left ? in[0] : 0;
        out[1] = left ? in[1] : 0;
        out[2] = right ? in[0] : 0;
        out[3] = right ? in[1] : 0;
    }
    return frames * kStereoFrameBytes;
}

std::vector<std::uint8_t> StereoFrames(std::span<const std::uint8_t> mono, Ear ear)
{
    std::vector<std::uint8_t> stereo(StereoBytesFor(mono.size()));
    WriteStereoFrames(mono, ear, stereo);
    return stereo;
}

}  // namespace tavolen
