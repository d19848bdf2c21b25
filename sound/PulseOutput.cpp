#include <chrono>
#include <memory>
#include <thread>

#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/simple.h>
#include <pulse/timeval.h>

#include "sound/SoundOutput.h"
#include "sound/WaveImage.h"

namespace tavolen::output {

namespace {

using Clock = std::chrono::steady_clock;

constexpr pa_sample_spec kSpec{PA_SAMPLE_S16LE, kSampleRate, 1};

// The server's playback buffer target, which also sets how far ahead the sink renders. Measured
// on a null sink (bench/results-playback.md): the default leaves the next sound to start about
// 50 ms late; 20 ms cuts that to 5 ms but underran in 3 of 10 test runs with the CPUs twice
// oversubscribed; 100 ms costs about 11 ms and never underran.
constexpr pa_usec_t kTargetLength = 100 * PA_USEC_PER_MSEC;

// A server that accepts the connection but never answers must not freeze the program.
constexpr auto kConnectTimeout = std::chrono::milliseconds(1500);

// Above this the server's latency report is not believed: better to return than to hang.
constexpr pa_usec_t kMaxDeviceLatency = PA_USEC_PER_SEC;

// A connection to the server that carries no stream, kept from one sound to the next.
// pa_simple_new would start a server of its own when none is running (it connects with
// autospawn allowed), so a stream is opened only while this connection, made with
// PA_CONTEXT_NOAUTOSPAWN, is up. Keeping it open saves a connection (about 2 ms) per sound; it
// holds no stream, so the device is neither kept busy nor fed silence. A server that goes away
// shows as a hang-up on the socket, and the next sound connects afresh.
class ServerWatch {
public:
    ServerWatch() = default;
    ServerWatch(const ServerWatch&) = delete;
    ServerWatch& operator=(const ServerWatch&) = delete;
    ~ServerWatch() { Drop(); }

    bool Reachable()
    {
        if (m_context) {
            // Let a hang-up that arrived since the last sound take the context out of READY.
            for (int i = 0; i < 16 && pa_mainloop_iterate(m_loop, 0, nullptr) > 0; ++i) {
            }
            if (pa_context_get_state(m_context) == PA_CONTEXT_READY)
                return true;
            Drop();
        }
        return Connect();
    }

private:
    bool Connect()
    {
        m_loop = pa_mainloop_new();
        if (!m_loop)
            return false;
        m_context = pa_context_new(pa_mainloop_get_api(m_loop), "Tavolen");
        if (!m_context || pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            Drop();
            return false;
        }
        const auto deadline = Clock::now() + kConnectTimeout;
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(m_context);
            if (state == PA_CONTEXT_READY)
                return true;
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
            if (!PA_CONTEXT_IS_GOOD(state) || left.count() <= 0 ||
                pa_mainloop_prepare(m_loop, static_cast<int>(left.count())) < 0 ||
                pa_mainloop_poll(m_loop) < 0 || pa_mainloop_dispatch(m_loop) < 0) {
                Drop();
                return false;
            }
        }
    }

    void Drop() noexcept
    {
        if (m_context) {
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
            m_context = nullptr;
        }
        if (m_loop) {
            pa_mainloop_free(m_loop);
            m_loop = nullptr;
        }
    }

    pa_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
};

struct FreeSimple {
    void operator()(pa_simple* s) const noexcept { pa_simple_free(s); }
};

}  // namespace

Outcome PlayThroughPulse(std::span<const std::uint8_t> pcm)
{
    // Callers serialise: PlayImage holds its lock around this.
    static ServerWatch watch;
    if (!watch.Reachable())
        return Outcome::Unavailable;

    const pa_buffer_attr attr{
        .maxlength = static_cast<std::uint32_t>(-1),
        .tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kTargetLength, &kSpec)),
        .prebuf = static_cast<std::uint32_t>(-1),
        .minreq = static_cast<std::uint32_t>(-1),
        .fragsize = static_cast<std::uint32_t>(-1),
    };
    int error = 0;
    // One stream per sound: between sounds there is nothing to play, and pa_simple cannot cork.
    const std::unique_ptr<pa_simple, FreeSimple> stream(pa_simple_new(
        nullptr, "Tavolen", PA_STREAM_PLAYBACK, nullptr, "Sound", &kSpec, nullptr, &attr, &error));
    if (!stream)
        return Outcome::Unavailable;
    if (pa_simple_write(stream.get(), pcm.data(), pcm.size(), &error) < 0 ||
        pa_simple_drain(stream.get(), &error) < 0)
        return Outcome::Broken;

    // The drain is acknowledged once the server has mixed the last sample into the device's
    // buffer; whatever is still queued there is the stream's remaining latency.
    const pa_usec_t left = pa_simple_get_latency(stream.get(), &error);
    if (left != static_cast<pa_usec_t>(-1) && left <= kMaxDeviceLatency)
        std::this_thread::sleep_for(std::chrono::microseconds(left));
    return Outcome::Played;
}

}  // namespace tavolen::output
