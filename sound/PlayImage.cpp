#include "sound/PlayImage.h"

#include <mutex>

#include "sound/SoundOutput.h"

namespace tavolen {

PlayOutcome PlayImage(const WaveImage& image)
{
    return PlayImageUnlessStopped(image, std::stop_token());
}

PlayOutcome PlayImageUnlessStopped(const WaveImage& image, const std::stop_token& stop)
{
    if (!image || image.sampleCount() == 0)
        return PlayOutcome::Played;

    // The windows play from a worker thread; one sound at a time keeps sounds from overlapping
    // and guards the server connection kept between sounds.
    static std::mutex playing;
    const std::lock_guard lock(playing);

    const auto pcm = image.pcm();
    constexpr unsigned kMono = 1;
    output::Outcome outcome = output::PlayThroughPulse(pcm, kMono, stop);
    // Not after a server that did not answer: on Debian ALSA's "default" is the pulse plugin of
    // that same server, and merely reading ALSA's configuration runs a hook that connects to it
    // with no timeout.
    if (outcome == output::Outcome::Unavailable)
        outcome = output::PlayThroughAlsa(pcm, kMono, stop);
    switch (outcome) {
    case output::Outcome::Played: return PlayOutcome::Played;
    case output::Outcome::Unavailable:
    case output::Outcome::Unresponsive: return PlayOutcome::NoOutput;
    case output::Outcome::Broken: break;
    }
    return PlayOutcome::Broken;
}

}  // namespace tavolen
