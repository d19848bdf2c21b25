#include "sound/PlayImage.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "sound/SoundOutput.h"

namespace tavolen {
namespace {

// The windows play from a worker thread; one sound at a time keeps sounds from overlapping and
// guards the server connection kept between sounds.
std::mutex& OutputLock()
{
    static std::mutex lock;
    return lock;
}

// The mono samples in one channel of front-left/front-right frames, the other channel silent.
std::vector<std::uint8_t> OneSided(std::span<const std::uint8_t> mono, Ear ear)
{
    std::vector<std::uint8_t> frames(2 * mono.size(), 0);
    const std::size_t side = ear == Ear::Left ? 0 : 2;
    for (std::size_t i = 0; i + 1 < mono.size(); i += 2) {
        frames[2 * i + side] = mono[i];
        frames[2 * i + side + 1] = mono[i + 1];
    }
    return frames;
}

PlayOutcome Play(std::span<const std::uint8_t> pcm, unsigned channels, const std::stop_token& stop)
{
    output::Outcome outcome = output::PlayThroughPulse(pcm, channels, stop);
    // Not after a server that did not answer: on Debian ALSA's "default" is the pulse plugin of
    // that same server, and merely reading ALSA's configuration runs a hook that connects to it
    // with no timeout.
    if (outcome == output::Outcome::Unavailable)
        outcome = output::PlayThroughAlsa(pcm, channels, stop);
    switch (outcome) {
    case output::Outcome::Played: return PlayOutcome::Played;
    case output::Outcome::Unavailable:
    case output::Outcome::Unresponsive: return PlayOutcome::NoOutput;
    case output::Outcome::Broken: break;
    }
    return PlayOutcome::Broken;
}

}  // namespace

PlayOutcome PlayImage(const WaveImage& image)
{
    return PlayImageUnlessStopped(image, std::stop_token());
}

PlayOutcome PlayImageToEar(const WaveImage& image, Ear ear)
{
    return PlayImageUnlessStopped(image, std::stop_token(), ear);
}

PlayOutcome PlayImageUnlessStopped(const WaveImage& image, const std::stop_token& stop, Ear ear)
{
    if (!image || image.sampleCount() == 0)
        return PlayOutcome::Played;

    const std::lock_guard lock(OutputLock());

    if (ear == Ear::Both)
        return Play(image.pcm(), 1, stop);
    const std::vector<std::uint8_t> frames = OneSided(image.pcm(), ear);
    return Play(frames, 2, stop);
}

std::optional<std::uint32_t> OutputSampleRate()
{
    const std::lock_guard lock(OutputLock());
    output::Outcome failure = output::Outcome::Broken;
    if (const auto rate = output::PulseSampleRate(failure))
        return rate;
    // As for playing: ALSA only when there is no server at all.
    return failure == output::Outcome::Unavailable ? output::AlsaSampleRate() : std::nullopt;
}

}  // namespace tavolen
