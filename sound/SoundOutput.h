#pragma once
// The back ends behind PlayImage. Each plays 16-bit little-endian mono PCM at 48000 Hz and
// returns once the last sample has been heard.

#include <cstdint>
#include <span>

namespace tavolen::output {

enum class Outcome {
    Played,
    Unavailable,  // nothing was opened, so another back end may try
    Broken,       // the stream opened but failed part-way; playing again elsewhere would repeat it
};

// The PulseAudio server (PipeWire's pulse server serves too). Never starts a server.
Outcome PlayThroughPulse(std::span<const std::uint8_t> pcm);

// ALSA's "default" PCM. Prints nothing: ALSA's error messages are silenced for the process.
Outcome PlayThroughAlsa(std::span<const std::uint8_t> pcm);

}  // namespace tavolen::output
