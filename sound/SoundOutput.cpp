#include "sound/SoundOutput.h"

#include "sound/WaveImage.h"

namespace tavolen::output {

std::chrono::microseconds LengthOf(std::span<const std::uint8_t> pcm, unsigned channels)
{
    const std::uint64_t frames = pcm.size() / (2 * std::uint64_t{channels});
    return std::chrono::microseconds(frames * 1'000'000 / kSampleRate);
}

std::chrono::microseconds TailToWaitOut(std::chrono::microseconds reported)
{
    return reported > kMaxDeviceLatency ? std::chrono::microseconds::zero() : reported;
}

}  // namespace tavolen::output
