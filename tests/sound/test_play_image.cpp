// Playback through a real sound server: what reaches the sink must be the image, every sample,
// and PlayImage must not return before it has all been played. The server is the test's own, which
// tests/with_services.sh starts (TAVOLEN_TEST_SINK tells it is up); without it those tests skip.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "playback_checks.h"
#include "sound/CheckSounds.h"
#include "sound/PlayImage.h"
#include "sound/SoundOutput.h"
#include "sound/WaveImage.h"

namespace tavolen {
namespace {

using namespace playback_test;

Clock::duration TimedPlay(const WaveImage& image)
{
    const auto start = Clock::now();
    PlayImage(image);
    return Clock::now() - start;
}

class PlayImageOnServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TestServerRunning())
            GTEST_SKIP() << "no test sound server; run under tests/with_services.sh";
    }
};

TEST_F(PlayImageOnServer, PlaysEverySampleAndReturnsOnlyAfterTheEnd)
{
    PrivateSink sink;
    const ScopedEnv target("PULSE_SINK", sink.name());
    // Two seconds and half a second as the program plays them, and one sound shorter than the
    // server's prebuffer, which only the drain starts.
    for (const std::uint32_t samples : {96000u, 24000u, 481u}) {
        SCOPED_TRACE(samples);
        const WaveImage image = PatternImage(samples, samples);
        Recorder recorder(sink.monitor());
        ASSERT_TRUE(recorder.WaitUntilRecording());
        const auto took = TimedPlay(image);
        EXPECT_TRUE(HoldsExactlyInOrder(recorder.Finish(), {&image}));
        EXPECT_GE(took, LengthOf(image));
    }
}

TEST_F(PlayImageOnServer, BackToBackSoundsFollowEachOtherWithoutOverlap)
{
    PrivateSink sink;
    const ScopedEnv target("PULSE_SINK", sink.name());
    const WaveImage first = PatternImage(24000, 1);
    const WaveImage second = PatternImage(32000, 2);
    Recorder recorder(sink.monitor());
    ASSERT_TRUE(recorder.WaitUntilRecording());
    const auto tookFirst = TimedPlay(first);
    const auto tookSecond = TimedPlay(second);
    EXPECT_TRUE(HoldsExactlyInOrder(recorder.Finish(), {&first, &second}));
    EXPECT_GE(tookFirst, LengthOf(first));
    EXPECT_GE(tookSecond, LengthOf(second));
}

// One ear: a stereo stream carries the image exactly in that ear's channel and silence in the
// other. Both ears: the mono stream reaches both channels.
TEST_F(PlayImageOnServer, PlaysToTheChosenEarAndSilenceToTheOther)
{
    PrivateSink sink(kStereoNullSinkFormat);
    const ScopedEnv target("PULSE_SINK", sink.name());
    struct Case {
        const char* name;
        Ear ear;
        bool left;
        bool right;
    };
    for (const Case& c : {Case{"left", Ear::Left, true, false}, Case{"right", Ear::Right, false, true},
                          Case{"both", Ear::Both, true, true}}) {
        SCOPED_TRACE(c.name);
        const WaveImage image = PatternImage(24000, 20 + static_cast<std::uint32_t>(c.ear));
        Recorder recorder(sink.monitor(), {}, 2);
        ASSERT_TRUE(recorder.WaitUntilRecording());
        EXPECT_EQ(PlayImageToEar(image, c.ear), PlayOutcome::Played);
        const Samples frames = recorder.Finish();
        Samples left, right;
        for (std::size_t i = 0; i + 1 < frames.size(); i += 2) {
            left.push_back(frames[i]);
            right.push_back(frames[i + 1]);
        }
        const auto silent = [](const Samples& channel) {
            return std::all_of(channel.begin(), channel.end(), [](std::int16_t v) { return v == 0; });
        };
        if (c.left)
            EXPECT_TRUE(HoldsExactlyInOrder(left, {&image})) << "left";
        else
            EXPECT_TRUE(silent(left)) << "left";
        if (c.right)
            EXPECT_TRUE(HoldsExactlyInOrder(right, {&image})) << "right";
        else
            EXPECT_TRUE(silent(right)) << "right";
    }
}

// Asked through the kept connection: the sink named by PULSE_SINK, else the server's default.
TEST_F(PlayImageOnServer, SaysTheSampleRateOfTheSinkItWouldPlayOn)
{
    PrivateSink sink("rate=44100 channels=1 format=s16le norewinds=1");
    {
        const ScopedEnv target("PULSE_SINK", sink.name());
        EXPECT_EQ(OutputSampleRate(), 44100u);
    }
    // The test services' default sink.
    EXPECT_EQ(OutputSampleRate(), 48000u);
}

// What reaches a sink must be the image itself, not a resampled copy: every sounding sample of the
// image, in order and unaltered, and nothing else. Silence is left out on both sides, so a
// server that falls behind under load and fills a gap with more silence does not count.
::testing::AssertionResult HoldsSoundingSamples(const Samples& recording, const WaveImage& image)
{
    const auto sounding = [](const Samples& all) {
        Samples out;
        std::copy_if(all.begin(), all.end(), std::back_inserter(out), [](std::int16_t v) { return v != 0; });
        return out;
    };
    const Samples heard = sounding(recording);
    const Samples made = sounding(SamplesOf(image));
    const auto [h, m] = std::mismatch(heard.begin(), heard.end(), made.begin(), made.end());
    if (h == heard.end() && m == made.end())
        return ::testing::AssertionSuccess();
    const auto at = m - made.begin();
    if (m == made.end())
        return ::testing::AssertionFailure() << heard.end() - h << " sounding samples more than made";
    if (h == heard.end())
        return ::testing::AssertionFailure()
               << "the recording stops at sounding sample " << at << " of " << made.size();
    return ::testing::AssertionFailure() << "sounding sample " << at << " of " << made.size() << " differs: recorded "
                                         << *h << ", made " << *m;
}

// An output at 44100 Hz gets questions made at its own rate and plays them untouched, the
// highest tones included (a 48 kHz image would reach it through the server's resampler, whose
// filter takes the top of the range away).
TEST_F(PlayImageOnServer, AQuestionReachesA44100HzSinkSampleExact)
{
    constexpr std::uint32_t kRate = 44100;
    PrivateSink sink("rate=44100 channels=1 format=s16le norewinds=1");
    const ScopedEnv target("PULSE_SINK", sink.name());
    ASSERT_EQ(OutputSampleRate(), kRate);
    SlotFlags slots{};
    slots[2] = slots[3] = true;
    for (const double f : {18000.0, 20000.0, 21000.0, 21900.0, 22050.0}) {
        SCOPED_TRACE(f);
        WaveImage question;
        ASSERT_TRUE(MakeRoom(question, TwoSecondSamples(kRate)));
        BuildCheckSequence(question, f, 9000, slots, kRate);
        Recorder recorder(sink.monitor(), {}, 1, static_cast<int>(kRate));
        ASSERT_TRUE(recorder.WaitUntilRecording());
        EXPECT_EQ(PlayImage(question), PlayOutcome::Played);
        EXPECT_TRUE(HoldsSoundingSamples(recorder.Finish(), question));
    }
}

// Each sink says what it is: its description, its rate, and whether its properties mark a
// Bluetooth link, as BlueZ's PulseAudio modules or PipeWire's do.
TEST_F(PlayImageOnServer, DescribesTheSinkItWouldPlayOn)
{
    struct Case {
        const char* properties;
        const char* name;
        bool bluetooth;
    };
    const Case cases[] = {
        {"device.description='Desk Speakers'", "Desk Speakers", false},
        {"device.description='Wireless Headset' device.bus=bluetooth", "Wireless Headset", true},
        {"device.description=Earbuds api.bluez5.address=00:11:22:33:44:55", "Earbuds", true},
        {"device.description=Speaker bluetooth.codec=sbc", "Speaker", true},
        {"device.description=Dock device.bus=usb", "Dock", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.properties);
        PrivateSink sink(
            ("rate=44100 channels=1 format=s16le norewinds=1 sink_properties=\"" + std::string(c.properties) + "\"")
                .c_str());
        const ScopedEnv target("PULSE_SINK", sink.name());
        const auto output = DescribeOutput();
        ASSERT_TRUE(output);
        EXPECT_EQ(output->rate, 44100u);
        EXPECT_EQ(output->name, c.name);
        EXPECT_EQ(output->bluetooth, c.bluetooth);
    }
}

// With no server answering, ALSA's default device plays. Here that device is ALSA's pulse plugin
// aimed at the test server by a configuration of our own, so the recording shows what ALSA got.
TEST_F(PlayImageOnServer, AlsaDefaultPlaysWhenNoServerAnswers)
{
    PrivateSink sink;
    TempFolder dir;
    WriteText(dir.path() / "asound.conf", "pcm.!default {\n  type pulse\n  server \"" + TestServerAddress() +
                                              "\"\n  device \"" + sink.name() + "\"\n}\n");
    const WaveImage image = PatternImage(24000, 5);
    Recorder recorder(sink.monitor());
    ASSERT_TRUE(recorder.WaitUntilRecording());
    Clock::duration took;
    {
        const ScopedEnv noServer("PULSE_SERVER", "unix:" + (dir.path() / "no-server").string());
        const ScopedEnv alsa("ALSA_CONFIG_PATH", (dir.path() / "asound.conf").string());
        took = TimedPlay(image);
    }
    EXPECT_TRUE(HoldsExactlyInOrder(recorder.Finish(), {&image}));
    EXPECT_GE(took, LengthOf(image));
}

// Plays through a private server, restarts it, and plays again: the connection kept between
// sounds has to notice that its server went away. ALSA is given no device, or its pulse plugin
// would play the second sound instead.
std::string PlayAcrossAServerRestart()
{
    PrivateServer server;
    TempFolder dir;
    setenv("PULSE_SERVER", server.address().c_str(), 1);
    setenv("ALSA_CONFIG_PATH", WriteNoAlsaDevice(dir).c_str(), 1);
    if (const std::string failure = PlayRecorded(server, PatternImage(4800, 3)); !failure.empty())
        return "before the restart: " + failure;
    server.Stop();
    server.Start();
    if (const std::string failure = PlayRecorded(server, PatternImage(24000, 4)); !failure.empty())
        return "after the restart: " + failure;
    return {};
}

TEST_F(PlayImageOnServer, PlaysAgainAfterTheServerRestarts)
{
    ExpectInFreshProcess(PlayAcrossAServerRestart, false);
}

// A changed PULSE_SERVER is another server: the next sound goes there, not down the connection
// kept to the first.
std::string PlayAfterTheServerAddressChanges()
{
    PrivateServer first;
    PrivateServer second;
    TempFolder dir;
    setenv("ALSA_CONFIG_PATH", WriteNoAlsaDevice(dir).c_str(), 1);
    setenv("PULSE_SERVER", first.address().c_str(), 1);
    if (const std::string failure = PlayRecorded(first, PatternImage(4800, 11)); !failure.empty())
        return "on the first server: " + failure;
    setenv("PULSE_SERVER", second.address().c_str(), 1);
    if (const std::string failure = PlayRecorded(second, PatternImage(4800, 12)); !failure.empty())
        return "on the second server: " + failure;
    return {};
}

TEST_F(PlayImageOnServer, FollowsAChangedServerAddress)
{
    ExpectInFreshProcess(PlayAfterTheServerAddressChanges, false);
}

// The server's clients that are this program, by index (pactl and parec are clients too).
std::set<std::string> OurClients(const PrivateServer& server)
{
    std::set<std::string> ours;
    std::istringstream lines(Run({"pactl", "-s", server.address(), "list", "short", "clients"}).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        const auto binary = line.rfind('\t');
        if (binary != std::string::npos && line.compare(binary + 1, 7, "tavolen") == 0)
            ours.insert(line.substr(0, line.find('\t')));
    }
    return ours;
}

// A stream that failed leaves a connection not worth keeping: the next sound comes on a new one.
std::string PlayAfterAFailedStream()
{
    PrivateServer server;
    setenv("PULSE_SERVER", server.address().c_str(), 1);
    if (const std::string failure = PlayRecorded(server, PatternImage(4800, 13)); !failure.empty())
        return "before the failed stream: " + failure;
    const std::set<std::string> before = OurClients(server);
    if (before.size() != 1)
        return "expected one connection of ours, found " + std::to_string(before.size());
    {
        const ScopedEnv missing("PULSE_SINK", "tavolen_no_such_sink");
        if (PlayImage(PatternImage(4800, 14)) != PlayOutcome::Broken)
            return "a sound for a sink that does not exist was not reported broken";
    }
    if (const std::string failure = PlayRecorded(server, PatternImage(4800, 15)); !failure.empty())
        return "after the failed stream: " + failure;
    if (OurClients(server).count(*before.begin()))
        return "the connection whose stream failed was kept";
    return {};
}

TEST_F(PlayImageOnServer, ConnectsAfreshAfterAStreamFails)
{
    ExpectInFreshProcess(PlayAfterAFailedStream, false);
}

// Between sounds the server holds no stream of ours: the device is neither kept busy nor fed
// silence. The server drops a stream only once told, so the telling must not wait for the next
// sound.
std::string PlayAndLeaveNoStream()
{
    PrivateServer server;
    setenv("PULSE_SERVER", server.address().c_str(), 1);
    if (const std::string failure = PlayRecorded(server, PatternImage(4800, 8)); !failure.empty())
        return failure;
    const auto streams = [&] { return Run({"pactl", "-s", server.address(), "list", "short", "sink-inputs"}); };
    const auto end = Clock::now() + 5s;
    while (streams() != std::string()) {
        if (Clock::now() > end)
            return "the server still holds the stream: " + streams().value_or("?");
        std::this_thread::sleep_for(20ms);
    }
    return {};
}

TEST_F(PlayImageOnServer, LeavesNoStreamOnTheServerAfterTheSound)
{
    ExpectInFreshProcess(PlayAndLeaveNoStream, false);
}

// PlayImage must come back before the sound could have played, when the pulse server is a missing
// socket and ALSA's default a card that does not exist.
std::string PlayWithNothingToPlayOn()
{
    const WaveImage image = PatternImage(96000, 6);
    Clock::duration took;
    {
        TempFolder dir;
        setenv("ALSA_CONFIG_PATH", WriteNoAlsaDevice(dir).c_str(), 1);
        setenv("PULSE_SERVER", ("unix:" + (dir.path() / "no-server").string()).c_str(), 1);
        took = TimedPlay(image);
    }
    if (took >= LengthOf(image))
        return "PlayImage took " + Milliseconds(took) + " with nothing to play on";
    if (const auto rate = OutputSampleRate())
        return "a sample rate of " + std::to_string(*rate) + " with nothing to play on";
    return {};
}

// A server that reports an absurd latency after the drain must not hold the call: the tail is
// waited out only up to a second's report. (No test sink reports such a latency.)
TEST(LatencyCap, TheReportedTailIsWaitedOutOnlyWhileBelievable)
{
    using std::chrono::microseconds;
    const struct {
        microseconds reported, waited;
    } cases[] = {
        {microseconds(0), microseconds(0)},
        {microseconds(11'000), microseconds(11'000)},
        {microseconds(1'000'000), microseconds(1'000'000)},
        {microseconds(1'000'001), microseconds(0)},
        {microseconds(18'446'744'073'709), microseconds(0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(output::TailToWaitOut(c.reported), c.waited) << c.reported.count();
}

TEST(PlayImageWithoutDevice, ReturnsPromptlyAndSilently)
{
    ExpectInFreshProcess(PlayWithNothingToPlayOn, true);
}

}  // namespace
}  // namespace tavolen
