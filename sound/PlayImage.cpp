#include "sound/PlayImage.h"

#include <mutex>

#include "sound/SoundOutput.h"

namespace tavolen {

PlayOutcome PlayImage(const WaveImage& image)
{
    if (!image || image.sampleCount() == 0)
        return PlayOutcome::Played;

    // The windows play from a worker thread; one sound at a time keeps sounds from overlapping
    // and guards the server connection kept between sounds.
    static std::mutex playing;
    const std::lock_guard lock(playing);

    const auto pcm = image.pcm();
    output::Outcome outcome = output::PlayThroughPulse(pcm);
    if (outcome == output::Outcome::Unavailable)
        outcome = output::PlayThroughAlsa(pcm);
    switch (outcome) {
    case output::Outcome::Played: return PlayOutcome::Played;
    case output::Outcome::Unavailable: return PlayOutcome::NoOutput;
    case output::Outcome::Broken: break;
    }
    return PlayOutcome::Broken;
}

}  // namespace tavolen
