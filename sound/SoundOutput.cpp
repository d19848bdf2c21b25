/*
 * Stateless arithmetic and property checks that the playback back ends use to set deadlines and
 * describe devices.
 */
#include "sound/SoundOutput.h"

#include <algorithm>
#include <string_view>

#include "sound/WaveImage.h"

namespace tavolen::output {

std::chrono::microseconds LengthOf(std::span<const std::uint8_t> pcm, unsigned channels, std::uint32_t rate)
{
    const std::uint64_t frames = pcm.size() / (2 * std::uint64_t{channels});
    // 96000 frames at 48000 Hz give 2,000,000 µs; a zero rate gives zero instead of dividing by
    // it.
    return std::chrono::microseconds(rate ? frames * 1'000'000 / rate : 0);
}

bool IsBluetooth(const char* bus, const std::span<const std::string> keys)
{
    if (bus && std::string_view(bus) == "bluetooth")
        return true;
    return std::any_of(keys.begin(), keys.end(), [](const std::string& key) {
        return key.starts_with("api.bluez5.") || key.starts_with("bluetooth.");
    });
}

std::chrono::microseconds TailToWaitOut(std::chrono::microseconds reported)
{
    // Exactly 1 s is still waited out; 1.2 s becomes zero.
    return reported > kMaxDeviceLatency ? std::chrono::microseconds::zero() : reported;
}

}  // namespace tavolen::output
