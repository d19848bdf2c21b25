#include "sound/PlayImage.h"

#include <mutex>

#include "sound/SoundOutput.h"

namespace tavolen {

void PlayImage(const WaveImage& image)
{
    if (!image || image.sampleCount() == 0)
        return;

    // The windows play from a worker thread; one sound at a time keeps sounds from overlapping
    // and guards the server connection kept between sounds.
    static std::mutex playing;
    const std::lock_guard lock(playing);

    const auto pcm = image.pcm();
    if (output::PlayThroughPulse(pcm) == output::Outcome::Unavailable)
        output::PlayThroughAlsa(pcm);
}

}  // namespace tavolen
