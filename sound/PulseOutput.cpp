#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "sound/ClientLibraries.h"
#include "sound/SoundOutput.h"
#include "sound/WaveImage.h"

namespace tavolen::output {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The server's playback buffer target, which also sets how far ahead the sink renders. Measured
// on a null sink (bench/results-playback.md): the default leaves the next sound to start about
// 50 ms late; 20 ms cuts that to 5 ms but underran in 3 of 10 test runs with the CPUs twice
// oversubscribed; 100 ms costs about 11 ms and never underran.
constexpr pa_usec_t kTargetLength = 100 * PA_USEC_PER_MSEC;

// A server that accepts the connection but never answers must not freeze the program; nor must
// one that stops answering between sounds, which shows when the stream is set up.
constexpr auto kAnswerTimeout = 1500ms;

// One step of a wait on the server.
enum class Step { Waiting, Done, Failed };

// How a wait ended.
enum class Wait { Done, Failed, TimedOut, Stopped };

// An operation that is cancelled if it is still running when we stop waiting for it, so that its
// callback never sees the stack frame that asked for it.
class Operation {
public:
    Operation(const PulseLibrary* pa, pa_operation* op)
        : m_pa(pa),
          m_op(op)
    {}
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    ~Operation()
    {
        if (m_op) {
            if (m_pa->operation_get_state(m_op) == PA_OPERATION_RUNNING)
                m_pa->operation_cancel(m_op);
            m_pa->operation_unref(m_op);
        }
    }
    explicit operator bool() const { return m_op != nullptr; }
    bool Running() const { return m_pa->operation_get_state(m_op) == PA_OPERATION_RUNNING; }

private:
    const PulseLibrary* m_pa;
    pa_operation* m_op;
};

// What a success callback reports.
struct Acknowledged {
    bool done = false;
    bool success = false;
};

void Acknowledge(pa_stream*, int success, void* data)
{
    auto* ack = static_cast<Acknowledged*>(data);
    ack->done = true;
    ack->success = success != 0;
}

// A stream that is disconnected when the sound is over or given up.
struct StreamDeleter {
    const PulseLibrary* pa;
    void operator()(pa_stream* stream) const noexcept
    {
        pa->stream_disconnect(stream);
        pa->stream_unref(stream);
    }
};
using StreamPtr = std::unique_ptr<pa_stream, StreamDeleter>;

pa_sample_spec SampleFormatFor(unsigned channels, std::uint32_t rate)
{
    return {PA_SAMPLE_S16LE, rate, static_cast<std::uint8_t>(channels)};
}

pa_channel_map MapFor(const PulseLibrary* pa, unsigned channels)
{
    pa_channel_map map;
    if (channels == 2)
        pa->channel_map_init_stereo(&map);
    else
        pa->channel_map_init_mono(&map);
    return map;
}

// The connection to the server, kept from one sound to the next. It carries no stream between
// sounds, so the device is neither kept busy nor fed silence. Everything runs on the calling
// thread's own main loop, iterated only for as long as the current step's deadline allows.
class Server {
public:
    Server()
        : m_pa(Pulse()),
          m_loop(m_pa ? m_pa->mainloop_new() : nullptr)
    {}
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    ~Server()
    {
        Drop();
        if (m_loop)
            m_pa->mainloop_free(m_loop);
    }

    Outcome Play(std::span<const std::uint8_t> pcm, unsigned channels, std::uint32_t rate, const std::stop_token& stop)
    {
        if (!m_loop)
            return Outcome::Unavailable;
        const auto wake = WakeOnStop(stop);
        if (const auto failure = Connect(stop))
            return *failure;
        const Outcome outcome = PlayOnContext(pcm, channels, rate, stop);
        // A stream that failed or hung leaves a connection not worth trusting with the next sound.
        if (outcome != Outcome::Played)
            Drop();
        else
            DispatchPending();
        return outcome;
    }

    // The sink a sound would play on (PULSE_SINK, or the server's default), asked within the
    // answer timeout; nothing when the server is not there. `failure` says why.
    std::optional<Device> Sink(Outcome& failure, const std::stop_token& stop)
    {
        // Without libpulse there is no server to ask, and ALSA may answer instead.
        failure = m_pa ? Outcome::Broken : Outcome::Unavailable;
        if (!m_loop)
            return std::nullopt;
        const auto wake = WakeOnStop(stop);
        if (const auto why = Connect(stop)) {
            failure = *why;
            return std::nullopt;
        }
        const auto deadline = Clock::now() + kAnswerTimeout;
        struct Answer {
            const PulseLibrary* pa = nullptr;
            bool done = false;
            std::string sink;
            std::optional<Device> device;
        } answer;
        answer.pa = m_pa;
        const char* named = std::getenv("PULSE_SINK");
        if (named && *named) {
            answer.sink = named;
        } else {
            const Operation info(m_pa, m_pa->context_get_server_info(
                                           m_context,
                                           [](pa_context*, const pa_server_info* i, void* data) {
                                               auto* a = static_cast<Answer*>(data);
                                               if (i && i->default_sink_name)
                                                   a->sink = i->default_sink_name;
                                               a->done = true;
                                           },
                                           &answer));
            if (!info || RunUntil([&] { return answer.done ? Step::Done : Step::Waiting; }, nullptr, deadline, stop) !=
                             Wait::Done) {
                Drop();
                return std::nullopt;
            }
            answer.done = false;
        }
        const Operation sink(m_pa, m_pa->context_get_sink_info_by_name(
                                       m_context, answer.sink.c_str(),
                                       [](pa_context*, const pa_sink_info* i, int eol, void* data) {
                                           auto* a = static_cast<Answer*>(data);
                                           if (i)
                                               a->device = Describe(a->pa, *i);
                                           if (eol)
                                               a->done = true;
                                       },
                                       &answer));
        if (!sink ||
            RunUntil([&] { return answer.done ? Step::Done : Step::Waiting; }, nullptr, deadline, stop) != Wait::Done) {
            Drop();
            return std::nullopt;
        }
        DispatchPending();
        return answer.device;
    }

private:
    // Lives as long as the loop, which lives as long as the program: a stop request from another
    // thread only ever wakes a loop that exists.
    std::stop_callback<std::function<void()>> WakeOnStop(const std::stop_token& stop)
    {
        return std::stop_callback<std::function<void()>>(stop, std::function<void()>([pa = m_pa, loop = m_loop] {
                                                             pa->mainloop_wakeup(loop);
                                                         }));
    }

    static Device Describe(const PulseLibrary* pa, const pa_sink_info& info)
    {
        Device device;
        device.rate = info.sample_spec.rate;
        device.name = info.description && *info.description ? info.description : (info.name ? info.name : "");
        std::vector<std::string> keys;
        const char* bus = nullptr;
        if (info.proplist) {
            bus = pa->proplist_gets(info.proplist, "device.bus");
            void* state = nullptr;
            while (const char* key = pa->proplist_iterate(info.proplist, &state))
                keys.emplace_back(key);
        }
        device.bluetooth = IsBluetooth(bus, keys);
        return device;
    }

    // Nothing when the context is ready; otherwise why not.
    std::optional<Outcome> Connect(const std::stop_token& stop)
    {
        const char* server = std::getenv("PULSE_SERVER");
        if (m_context) {
            // A server that went away since the last sound takes the context out of READY here.
            DispatchPending();
            // The address is read when a context is made, so a changed one needs a new context.
            if (m_pa->context_get_state(m_context) == PA_CONTEXT_READY && m_server == (server ? server : ""))
                return std::nullopt;
            Drop();
        }
        m_server = server ? server : "";
        m_context = m_pa->context_new(m_pa->mainloop_get_api(m_loop), "Tavolen");
        // No autospawn: a missing server is ALSA's turn, not a reason to start one.
        if (!m_context || m_pa->context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            Drop();
            return Outcome::Unavailable;
        }
        const Wait wait = RunUntil(
            [this] { return m_pa->context_get_state(m_context) == PA_CONTEXT_READY ? Step::Done : Step::Waiting; },
            nullptr, Clock::now() + kAnswerTimeout, stop);
        switch (wait) {
        case Wait::Done: return std::nullopt;
        case Wait::Failed: Drop(); return Outcome::Unavailable;
        case Wait::TimedOut: Drop(); return Outcome::Unresponsive;
        case Wait::Stopped: break;
        }
        Drop();
        return Outcome::Broken;
    }

    Outcome PlayOnContext(std::span<const std::uint8_t> pcm, unsigned channels, std::uint32_t rate,
                          const std::stop_token& stop)
    {
        const pa_sample_spec format = SampleFormatFor(channels, rate);
        const pa_channel_map map = MapFor(m_pa, channels);
        const StreamPtr stream(m_pa->stream_new(m_context, "Sound", &format, &map), StreamDeleter{m_pa});
        if (!stream)
            return Outcome::Broken;
        const pa_buffer_attr attr{
            .maxlength = static_cast<std::uint32_t>(-1),
            .tlength = static_cast<std::uint32_t>(m_pa->usec_to_bytes(kTargetLength, &format)),
            .prebuf = static_cast<std::uint32_t>(-1),
            .minreq = static_cast<std::uint32_t>(-1),
            .fragsize = static_cast<std::uint32_t>(-1),
        };
        // The context read PULSE_SINK when it was made; the sink is named afresh for each sound.
        const char* sink = std::getenv("PULSE_SINK");
        // The flags pa_simple plays with, whose buffering the measurements were taken with.
        if (m_pa->stream_connect_playback(stream.get(), sink && *sink ? sink : nullptr, &attr,
                                          static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING |
                                                                         PA_STREAM_ADJUST_LATENCY |
                                                                         PA_STREAM_AUTO_TIMING_UPDATE),
                                          nullptr, nullptr) < 0)
            return Outcome::Broken;
        pa_stream* s = stream.get();

        const auto setupDeadline = Clock::now() + kAnswerTimeout;
        if (RunUntil([this, s] { return m_pa->stream_get_state(s) == PA_STREAM_READY ? Step::Done : Step::Waiting; }, s,
                     setupDeadline, stop) != Wait::Done)
            return Outcome::Broken;

        const auto deadline = Clock::now() + LengthOf(pcm, channels, rate) + kSlack;
        std::span<const std::uint8_t> rest = pcm;
        const auto writeAll = [this, s, &rest] {
            while (!rest.empty()) {
                const std::size_t writable = m_pa->stream_writable_size(s);
                if (writable == static_cast<std::size_t>(-1))
                    return Step::Failed;
                if (writable == 0)
                    return Step::Waiting;
                const std::size_t n = std::min(writable, rest.size());
                if (m_pa->stream_write(s, rest.data(), n, nullptr, 0, PA_SEEK_RELATIVE) < 0)
                    return Step::Failed;
                rest = rest.subspan(n);
            }
            return Step::Done;
        };
        if (RunUntil(writeAll, s, deadline, stop) != Wait::Done)
            return Outcome::Broken;

        Acknowledged drained;
        const Operation drain(m_pa, m_pa->stream_drain(s, Acknowledge, &drained));
        if (!drain ||
            RunUntil([&] { return drained.done ? Step::Done : Step::Waiting; }, s, deadline, stop) != Wait::Done ||
            !drained.success)
            return Outcome::Broken;

        // The drain is acknowledged once the server has mixed the last sample into the device's
        // buffer; whatever is still queued there is the stream's remaining latency.
        pa_usec_t left = 0;
        const auto latency = [&] {
            int negative = 0;
            if (m_pa->stream_get_latency(s, &left, &negative) >= 0) {
                if (negative)
                    left = 0;
                return Step::Done;
            }
            return m_pa->context_errno(m_context) == PA_ERR_NODATA ? Step::Waiting : Step::Failed;
        };
        if (RunUntil(latency, s, deadline, stop) != Wait::Done)
            return Outcome::Broken;
        const auto tail = TailToWaitOut(std::chrono::microseconds(left));
        if (tail == std::chrono::microseconds::zero())
            return Outcome::Played;
        const auto heard = std::min(deadline, Clock::now() + tail);
        const Wait wait = RunUntil([] { return Step::Waiting; }, s, heard, stop);
        return wait == Wait::TimedOut ? Outcome::Played : Outcome::Broken;
    }

    // Iterates the loop until `step` says done or failed, the context or `stream` fails, the
    // deadline passes or a stop is requested.
    template <class StepFn>
    Wait RunUntil(StepFn step, pa_stream* stream, Clock::time_point deadline, const std::stop_token& stop)
    {
        for (;;) {
            switch (step()) {
            case Step::Done: return Wait::Done;
            case Step::Failed: return Wait::Failed;
            case Step::Waiting: break;
            }
            if (!PA_CONTEXT_IS_GOOD(m_pa->context_get_state(m_context)) ||
                (stream && !PA_STREAM_IS_GOOD(m_pa->stream_get_state(stream))))
                return Wait::Failed;
            if (stop.stop_requested())
                return Wait::Stopped;
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return Wait::TimedOut;
            const auto timeout = static_cast<int>(std::min<std::int64_t>(left.count(), INT_MAX));
            if (m_pa->mainloop_prepare(m_loop, timeout) < 0 || m_pa->mainloop_poll(m_loop) < 0 ||
                m_pa->mainloop_dispatch(m_loop) < 0)
                return Wait::Failed;
        }
    }

    // Handles what the connection has ready, without waiting: sends what is queued (after a sound,
    // the stream's disconnection, or the server would keep the finished stream, and the device
    // busy, until the next sound) and takes in a hang-up that has arrived.
    void DispatchPending()
    {
        for (int i = 0; i < 16 && m_pa->mainloop_iterate(m_loop, 0, nullptr) > 0; ++i) {}
    }

    void Drop() noexcept
    {
        if (m_context) {
            m_pa->context_disconnect(m_context);
            m_pa->context_unref(m_context);
            m_context = nullptr;
        }
    }

    const PulseLibrary* const m_pa;  // null without libpulse
    pa_mainloop* const m_loop;
    pa_context* m_context = nullptr;
    std::string m_server;  // PULSE_SERVER when the context was made
};

// Callers serialise: PlayImage.cpp holds its lock around every use.
Server& TheServer()
{
    static Server server;
    return server;
}

}  // namespace

Outcome PlayThroughPulse(std::span<const std::uint8_t> pcm, unsigned channels, std::uint32_t rate,
                         const std::stop_token& stop)
{
    return TheServer().Play(pcm, channels, rate, stop);
}

std::optional<Device> PulseSink(Outcome& failure, const std::stop_token& stop)
{
    return TheServer().Sink(failure, stop);
}

}  // namespace tavolen::output
