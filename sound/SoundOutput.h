#pragma once
// The back ends behind PlayImage. Each plays 16-bit little-endian PCM at `rate` Hz, frames of
// `channels` interleaved samples (1: mono; 2: front left, front right), and returns once the last
// sample has been heard. None of them waits without a deadline: a sound is given up once it has
// taken its own length plus kSlack, or at once when `stop` is requested.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <string>

namespace tavolen::output {

enum class Outcome {
    Played,
    Unavailable,   // nothing to play on (no server, no device): another back end may try
    Unresponsive,  // a server took the connection but did not answer in time
    Broken,        // the stream opened but failed, timed out or was stopped part-way
};

// What a sound may take beyond its own length before it is given up.
inline constexpr std::chrono::seconds kSlack{2};

// How long `pcm` sounds.
std::chrono::microseconds LengthOf(std::span<const std::uint8_t> pcm, unsigned channels, std::uint32_t rate);

// Above this a device's reported latency is not believed.
inline constexpr std::chrono::seconds kMaxDeviceLatency{1};

// How long to wait, after the drain, for what the device still holds to be heard: the latency it
// reports, or nothing when the report is past belief (better to return than to hang).
std::chrono::microseconds TailToWaitOut(std::chrono::microseconds reported);

// The PulseAudio server (PipeWire's pulse server serves too), through one connection kept for
// the program's life and made again when it drops. Never starts a server. Not reentrant: the
// caller plays one sound at a time.
Outcome PlayThroughPulse(std::span<const std::uint8_t> pcm, unsigned channels, std::uint32_t rate,
                         const std::stop_token& stop);

// What an output says of itself.
struct Device {
    std::uint32_t rate = 0;  // Hz
    std::string name;        // as the listener knows it (UTF-8)
    bool bluetooth = false;
};

// Whether a PulseAudio sink's properties mark it as reached over Bluetooth: `device.bus` is
// "bluetooth", or any property is PipeWire's or BlueZ's own (`api.bluez5.*`, `bluetooth.*`).
bool IsBluetooth(const char* bus, const std::span<const std::string> keys);

// The PulseAudio sink a sound would play on, or nothing; `failure` then tells Unavailable (no
// server: ALSA may say) from Unresponsive or Broken. Given up at once on `stop`.
std::optional<Device> PulseSink(Outcome& failure, const std::stop_token& stop);

// ALSA's "default" device, with the rate it runs at for a 48000 Hz sound when it resamples
// nothing, or nothing when it cannot be opened.
std::optional<Device> AlsaDevice();

// ALSA's "default" PCM, opened non-blocking. Prints nothing: ALSA's error messages are silenced
// for the process.
Outcome PlayThroughAlsa(std::span<const std::uint8_t> pcm, unsigned channels, std::uint32_t rate,
                        const std::stop_token& stop);

}  // namespace tavolen::output
