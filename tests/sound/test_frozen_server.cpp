// A sound server that hangs (stopped with SIGSTOP, as a stuck server or a suspended session is) or
// goes away must never hold PlayImage: each call comes back within its deadline, does not claim
// to have played, and once the server runs again the next sound plays exactly. ALSA is left at
// the system's configuration on purpose: on Debian its "default" is the pulse plugin, whose
// configuration hook connects to the same server with no timeout, so a fallback to it would hang.
// Each scenario runs in a fresh process on a private server of its own.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "playback_checks.h"
#include "sound/PlayImage.h"
#include "sound/WaveImage.h"

namespace tavolen {
namespace {

using namespace playback_test;
using namespace std::chrono_literals;

// Connecting and setting up a stream wait 1.5 s at most, a sound its length plus 2 s; the rest
// is room for a slow machine.
constexpr auto kConnectBound = 1500ms + 1s;
constexpr auto kSlack = 2s;
constexpr auto kMargin = 1s;

struct Timed {
    PlayOutcome outcome = PlayOutcome::Played;
    Clock::duration took{};
};

Timed TimedPlay(const WaveImage& image)
{
    const auto start = Clock::now();
    const PlayOutcome outcome = PlayImage(image);
    return {outcome, Clock::now() - start};
}

const char* NameOf(PlayOutcome outcome)
{
    switch (outcome) {
    case PlayOutcome::Played: return "played";
    case PlayOutcome::NoOutput: return "no output";
    case PlayOutcome::Broken: return "broken";
    }
    return "?";
}

// What is wrong with a play that had to be given up, or nothing.
std::string GivenUp(const Timed& play, PlayOutcome expected, Clock::duration bound)
{
    if (play.outcome != expected)
        return std::string("reported ") + NameOf(play.outcome) + ", expected " + NameOf(expected);
    if (play.took > bound)
        return "took " + Milliseconds(play.took) + ", more than " + Milliseconds(bound);
    return {};
}

std::string ThenPlaysExactly(const PrivateServer& server)
{
    if (const std::string failure = PlayRecorded(server, PatternImage(24000, 99)); !failure.empty())
        return "once the server runs again: " + failure;
    return {};
}

// Plays `image` on another thread, does `act` to the server once the sound is heard and `then`
// once the call has returned; `play` receives how it went. What went wrong on the way, or nothing.
std::string MidSound(
    const PrivateServer& server, const WaveImage& image, Timed& play, const std::function<void()>& act,
    const std::function<void()>& then = [] {})
{
    Recorder recorder(std::string(PrivateServer::kSink) + ".monitor", server.address());
    if (!recorder.WaitUntilRecording())
        return "parec recorded nothing";
    std::thread player([&] { play = TimedPlay(image); });
    const bool started = recorder.WaitForSound();
    act();
    player.join();
    then();
    return started ? std::string() : "the sound never started";
}

std::string FreezeDuringASequence()
{
    PrivateServer server;
    setenv("PULSE_SERVER", server.address().c_str(), 1);
    if (const std::string failure = PlayRecorded(server, PatternImage(4800, 1)); !failure.empty())
        return "before freezing: " + failure;

    const WaveImage sequence = PatternImage(96000, 2);
    Timed play;
    if (const std::string failure = MidSound(
            server, sequence, play, [&] { server.Freeze(); }, [&] { server.Thaw(); });
        !failure.empty())
        return failure;
    if (const std::string failure = GivenUp(play, PlayOutcome::Broken, LengthOf(sequence) + kSlack + kMargin);
        !failure.empty())
        return "frozen mid-sequence: " + failure;
    return ThenPlaysExactly(server);
}

std::string FreezeWhileIdle()
{
    PrivateServer server;
    setenv("PULSE_SERVER", server.address().c_str(), 1);
    if (const std::string failure = PlayRecorded(server, PatternImage(4800, 3)); !failure.empty())
        return "before freezing: " + failure;
    // The connection of the first sound is kept and now leads to a server that does not answer.
    server.Freeze();
    const WaveImage chime = PatternImage(24000, 4);
    const Timed play = TimedPlay(chime);
    server.Thaw();
    if (const std::string failure = GivenUp(play, PlayOutcome::Broken, LengthOf(chime) + kSlack + kMargin);
        !failure.empty())
        return "frozen while idle: " + failure;
    return ThenPlaysExactly(server);
}

std::string FreezeBeforeTheFirstSound()
{
    PrivateServer server;
    setenv("PULSE_SERVER", server.address().c_str(), 1);
    server.Freeze();
    const Timed play = TimedPlay(PatternImage(24000, 5));
    server.Thaw();
    if (const std::string failure = GivenUp(play, PlayOutcome::NoOutput, kConnectBound); !failure.empty())
        return "frozen before the first sound: " + failure;
    return ThenPlaysExactly(server);
}

// The kernel completes the connection, nobody ever answers: the connect timeout has to end it.
std::string ConnectToASilentSocket()
{
    const SilentListener listener;
    setenv("PULSE_SERVER", listener.address().c_str(), 1);
    const Timed play = TimedPlay(PatternImage(24000, 6));
    if (const std::string failure = GivenUp(play, PlayOutcome::NoOutput, kConnectBound); !failure.empty())
        return "a socket that never answers: " + failure;
    const auto start = Clock::now();
    if (OutputSampleRate())
        return "a sample rate from a socket that never answers";
    if (Clock::now() - start > kConnectBound)
        return "asking the sample rate took " + Milliseconds(Clock::now() - start);
    return {};
}

// Asking what the output is waits on the server like a sound does, and like a sound it is given up
// as soon as a stop is asked for, from another thread: before any sound (the connection waits)
// and on the connection a sound has left (the question itself waits).
std::string StopTheQuestionOfTheOutput()
{
    PrivateServer server;
    setenv("PULSE_SERVER", server.address().c_str(), 1);
    for (const char* when : {"before the first sound", "on a kept connection"}) {
        if (std::string_view(when) != "before the first sound") {
            if (const std::string failure = PlayRecorded(server, PatternImage(4800, 8)); !failure.empty())
                return "before freezing: " + failure;
        }
        server.Freeze();
        std::stop_source stop;
        const auto start = Clock::now();
        std::thread stopper([&] {
            std::this_thread::sleep_for(200ms);
            stop.request_stop();
        });
        const auto output = DescribeOutput(stop.get_token());
        const auto took = Clock::now() - start;
        stopper.join();
        server.Thaw();
        if (output)
            return std::string("an output described by a frozen server, ") + when;
        if (took > 200ms + 300ms)
            return std::string("stopped after 200 ms, the question took ") + Milliseconds(took) + ", " + when;
    }
    return ThenPlaysExactly(server);
}

// A server that ends mid-sound breaks the sound off, and no other output plays it again.
std::string ServerEndsDuringASequence()
{
    PrivateServer server;
    setenv("PULSE_SERVER", server.address().c_str(), 1);
    const WaveImage sequence = PatternImage(96000, 7);
    Timed play;
    if (const std::string failure = MidSound(server, sequence, play, [&] { server.Stop(); }); !failure.empty())
        return failure;
    if (const std::string failure = GivenUp(play, PlayOutcome::Broken, LengthOf(sequence) + kSlack + kMargin);
        !failure.empty())
        return "server ended mid-sequence: " + failure;
    return {};
}

struct Case {
    const char* name;
    std::string (*scenario)();
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class PlayImageOnAStuckServer : public ::testing::TestWithParam<Case> {};

TEST_P(PlayImageOnAStuckServer, ReturnsInTimeAndPlaysOnceItRunsAgain)
{
    if (!TestServerRunning())
        GTEST_SKIP() << "no test sound server; run under tests/with_services.sh";
    ExpectInFreshProcess(GetParam().scenario, false);
}

constexpr Case kCases[] = {
    {"FrozenDuringASequence", FreezeDuringASequence},
    {"FrozenWhileIdle", FreezeWhileIdle},
    {"FrozenBeforeTheFirstSound", FreezeBeforeTheFirstSound},
    {"SocketThatNeverAnswers", ConnectToASilentSocket},
    {"ServerEndsDuringASequence", ServerEndsDuringASequence},
    {"QuestionOfTheOutputStopped", StopTheQuestionOfTheOutput},
};

INSTANTIATE_TEST_SUITE_P(Cases, PlayImageOnAStuckServer, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavolen
