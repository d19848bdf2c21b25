#include "sound/PlayImage.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "sound/SoundOutput.h"
#include "sound/StereoFrames.h"

namespace tavolen {
namespace {

// The windows play from a worker thread; one sound at a time keeps sounds from overlapping and
// guards the server connection kept between sounds.
std::mutex& OutputLock()
{
    static std::mutex lock;
    return lock;
}

PlayOutcome Play(std::span<const std::uint8_t> pcm, unsigned channels, std::uint32_t rate, const std::stop_token& stop)
{
    output::Outcome outcome = output::PlayThroughPulse(pcm, channels, rate, stop);
    // Not after a server that did not answer: on Debian ALSA's "default" is the pulse plugin of
    // that same server, and merely reading ALSA's configuration runs a hook that connects to it
    // with no timeout.
    if (outcome == output::Outcome::Unavailable)
        outcome = output::PlayThroughAlsa(pcm, channels, rate, stop);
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
        return Play(image.pcm(), 1, image.sampleRate(), stop);
    const std::vector<std::uint8_t> frames = StereoFrames(image.pcm(), ear);
    return Play(frames, 2, image.sampleRate(), stop);
}

std::optional<OutputDescription> DescribeOutput(const std::stop_token& stop)
{
    const std::lock_guard lock(OutputLock());
    output::Outcome failure = output::Outcome::Broken;
    std::optional<output::Device> device = output::PulseSink(failure, stop);
    // As for playing: ALSA only when there is no server at all.
    if (!device && failure == output::Outcome::Unavailable)
        device = output::AlsaDevice();
    if (!device || device->rate == 0)
        return std::nullopt;
    return OutputDescription{device->rate, std::move(device->name), device->bluetooth};
}

std::optional<std::uint32_t> OutputSampleRate(const std::stop_token& stop)
{
    if (const auto output = DescribeOutput(stop))
        return output->rate;
    return std::nullopt;
}

}  // namespace tavolen
