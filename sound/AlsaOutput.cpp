#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

#include "sound/ClientLibraries.h"
#include "sound/SoundOutput.h"
#include "sound/WaveImage.h"

namespace tavolen::output {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// ALSA's own buffer; drain waits for it to play out.
constexpr unsigned kBufferMicroseconds = 100'000;

// writei failures that snd_pcm_recover may fix (underrun, suspend) before we give up.
constexpr int kMaxRecoveries = 8;

// The longest single wait, so that a stop request is seen soon.
constexpr auto kSlice = 10ms;

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...)
{}

struct ClosePcm {
    const AlsaLibrary* snd;
    void operator()(snd_pcm_t* pcm) const noexcept { snd->pcm_close(pcm); }
};

struct FreeHwParams {
    const AlsaLibrary* snd;
    void operator()(snd_pcm_hw_params_t* params) const noexcept { snd->pcm_hw_params_free(params); }
};

}  // namespace

std::optional<Device> AlsaDevice()
{
    const AlsaLibrary* snd = Alsa();
    if (!snd)
        return std::nullopt;
    snd->lib_error_set_handler(IgnoreAlsaError);
    snd_pcm_t* raw = nullptr;
    if (snd->pcm_open(&raw, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return std::nullopt;
    const std::unique_ptr<snd_pcm_t, ClosePcm> device(raw, ClosePcm{snd});
    snd_pcm_hw_params_t* params = nullptr;
    if (snd->pcm_hw_params_malloc(&params) < 0)
        return std::nullopt;
    const std::unique_ptr<snd_pcm_hw_params_t, FreeHwParams> owned(params, FreeHwParams{snd});
    unsigned rate = kSampleRate;
    int direction = 0;
    if (snd->pcm_hw_params_any(raw, params) < 0 || snd->pcm_hw_params_set_rate_resample(raw, params, 0) < 0 ||
        snd->pcm_hw_params_set_rate_near(raw, params, &rate, &direction) < 0)
        return std::nullopt;
    return Device{.rate = rate, .name = "ALSA default", .bluetooth = false};
}

Outcome PlayThroughAlsa(std::span<const std::uint8_t> pcm, unsigned channels, std::uint32_t rate,
                        const std::stop_token& stop)
{
    const AlsaLibrary* snd = Alsa();
    if (!snd)
        return Outcome::Unavailable;
    // Without this a machine with no sound card gets a screenful of "cannot find card" lines.
    snd->lib_error_set_handler(IgnoreAlsaError);

    snd_pcm_t* raw = nullptr;
    // Non-blocking throughout: a device held by another program fails at once instead of waiting
    // for it to be released, and every wait below is ours, with a deadline.
    if (snd->pcm_open(&raw, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return Outcome::Unavailable;
    const std::unique_ptr<snd_pcm_t, ClosePcm> device(raw, ClosePcm{snd});
    if (snd->pcm_set_params(raw, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, channels, rate, 1,
                            kBufferMicroseconds) < 0)
        return Outcome::Unavailable;

    const auto deadline = Clock::now() + LengthOf(pcm, channels, rate) + kSlack;
    // Time left for one more short wait, or nothing when the sound is to be given up.
    const auto slice = [&]() -> std::chrono::milliseconds {
        if (stop.stop_requested())
            return 0ms;
        return std::clamp(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()), 0ms, kSlice);
    };

    const std::size_t frameBytes = 2 * std::size_t{channels};
    const std::uint8_t* next = pcm.data();
    auto framesLeft = static_cast<snd_pcm_uframes_t>(pcm.size() / frameBytes);
    int recoveries = 0;
    while (framesLeft > 0) {
        const snd_pcm_sframes_t written = snd->pcm_writei(raw, next, framesLeft);
        if (written == -EAGAIN) {
            const auto wait = slice();
            if (wait == 0ms)
                return Outcome::Broken;
            snd->pcm_wait(raw, static_cast<int>(wait.count()));
            continue;
        }
        if (written < 0) {
            if (++recoveries > kMaxRecoveries || snd->pcm_recover(raw, static_cast<int>(written), 1) < 0)
                return Outcome::Broken;
            continue;
        }
        next += frameBytes * static_cast<std::size_t>(written);
        framesLeft -= static_cast<snd_pcm_uframes_t>(written);
    }

    // Non-blocking, the drain only starts; the device leaves DRAINING once the last sample has
    // played. A sleep rather than a poll: a draining device may poll ready all the while.
    const int drain = snd->pcm_drain(raw);
    if (drain < 0 && drain != -EAGAIN)
        return Outcome::Broken;
    while (snd->pcm_state(raw) == SND_PCM_STATE_DRAINING) {
        const auto wait = slice();
        if (wait == 0ms)
            return Outcome::Broken;
        std::this_thread::sleep_for(wait);
    }
    return Outcome::Played;
}

}  // namespace tavolen::output
