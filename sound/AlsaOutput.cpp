#include <memory>

#include <alsa/asoundlib.h>

#include "sound/SoundOutput.h"
#include "sound/WaveImage.h"

namespace tavolen::output {

namespace {

// ALSA's own buffer; drain waits for it to play out.
constexpr unsigned kBufferMicroseconds = 100'000;

// writei failures that snd_pcm_recover may fix (underrun, suspend) before we give up.
constexpr int kMaxRecoveries = 8;

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

struct ClosePcm {
    void operator()(snd_pcm_t* pcm) const noexcept { snd_pcm_close(pcm); }
};

}  // namespace

Outcome PlayThroughAlsa(std::span<const std::uint8_t> pcm)
{
    // Without this a machine with no sound card gets a screenful of "cannot find card" lines.
    snd_lib_error_set_handler(IgnoreAlsaError);

    snd_pcm_t* raw = nullptr;
    // Opened non-blocking so that a device held by another program fails at once instead of
    // waiting for it to be released; writes and drain block as usual.
    if (snd_pcm_open(&raw, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return Outcome::Unavailable;
    const std::unique_ptr<snd_pcm_t, ClosePcm> device(raw);
    if (snd_pcm_nonblock(raw, 0) < 0 ||
        snd_pcm_set_params(raw, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate,
                           1, kBufferMicroseconds) < 0)
        return Outcome::Unavailable;

    const std::uint8_t* next = pcm.data();
    auto framesLeft = static_cast<snd_pcm_uframes_t>(pcm.size() / 2);
    int recoveries = 0;
    while (framesLeft > 0) {
        const snd_pcm_sframes_t written = snd_pcm_writei(raw, next, framesLeft);
        if (written < 0) {
            if (++recoveries > kMaxRecoveries || snd_pcm_recover(raw, static_cast<int>(written), 1) < 0)
                return Outcome::Broken;
            continue;
        }
        next += 2 * static_cast<std::size_t>(written);
        framesLeft -= static_cast<snd_pcm_uframes_t>(written);
    }
    return snd_pcm_drain(raw) < 0 ? Outcome::Broken : Outcome::Played;
}

}  // namespace tavolen::output
