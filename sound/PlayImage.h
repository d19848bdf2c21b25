#pragma once
// Synchronous playback of an in-memory WAVE image.

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "sound/Ear.h"
#include "sound/WaveImage.h"

namespace tavolen {

// What became of a sound. A check must know when nothing was heard because nothing could sound.
enum class PlayOutcome {
    Played,    // every sample reached the output
    NoOutput,  // no output could be opened; nothing sounded
    Broken,    // the output opened but the sound broke off part-way
};

// Plays the image's samples as 16-bit little-endian mono at the image's rate and returns only once
// the last one has been played. Tries the PulseAudio server (PipeWire serves it too), then ALSA's "default"
// device. An empty image is nothing to play and counts as played. Never hangs: a server that does
// not answer within 1.5 s counts as no output, and a sound still unfinished 2 s after its own
// length is given up as broken.
PlayOutcome PlayImage(const WaveImage& image);

// The same for one ear or both: both as one mono stream, one ear as a stereo stream (front left,
// front right) that is silent on the other side.
PlayOutcome PlayImageToEar(const WaveImage& image, Ear ear);

// The same, given up at once (Broken) when `stop` is requested, from any thread.
PlayOutcome PlayImageUnlessStopped(const WaveImage& image, const std::stop_token& stop, Ear ear = Ear::Both);

// The output the next sound would play on, as the listener is told of it.
struct OutputDescription {
    std::uint32_t rate = 0;  // Hz; a sound made at this rate is played as it was made
    std::string name;        // the device's own description (UTF-8)
    bool bluetooth = false;  // reached over a wireless link, whose codec may cut the highest tones
};

// The PulseAudio sink the next sound would play on (PULSE_SINK or the server's default), through
// the connection kept for playing; else ALSA's default device and the rate it runs at without
// resampling. Nothing when there is no output or its server does not answer within 1.5 s, or at
// once when `stop` is requested, from any thread.
std::optional<OutputDescription> DescribeOutput(const std::stop_token& stop = {});

// Its rate alone.
std::optional<std::uint32_t> OutputSampleRate(const std::stop_token& stop = {});

// Anything that plays an image the way PlayImage does; tests and windows substitute their own.
using Player = std::function<PlayOutcome(const WaveImage&)>;

}  // namespace tavolen
