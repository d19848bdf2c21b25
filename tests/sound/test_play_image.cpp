// Playback through a real sound server: what reaches the sink must be the image, every sample,
// and PlayImage must not return before it has all been played. The server is the one that
// tests/services.sh starts (TAVOLEN_TEST_SINK tells it is up); without it those tests skip.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "playback_capture.h"
#include "sound/PlayImage.h"
#include "sound/WaveImage.h"

namespace tavolen {
namespace {

using namespace playback_test;
using Clock = std::chrono::steady_clock;
using Samples = std::vector<std::int16_t>;

// Never zero, so the sound stands out from the silence around it, and different at every step,
// so a cut, shifted, repeated or mixed stretch cannot pass for it.
WaveImage PatternImage(std::uint32_t samples, std::uint32_t seed)
{
    WaveImage image = WaveImage::Allocate(kWaveHeaderSize + 2 * std::size_t{samples});
    WriteWaveHeader(image, samples);
    std::uint32_t x = seed;
    for (std::uint32_t i = 0; i < samples; ++i) {
        x = x * 1664525u + 1013904223u;
        const int v = static_cast<int>((x >> 12) % 40001) - 20000;
        StoreSample(image, i, v == 0 ? 1.0 : v);
    }
    return image;
}

Samples SamplesOf(const WaveImage& image)
{
    const auto pcm = image.pcm();
    Samples samples(pcm.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(pcm[2 * i] | (pcm[2 * i + 1] << 8));
    return samples;
}

Clock::duration LengthOf(const WaveImage& image)
{
    return std::chrono::microseconds(std::uint64_t{image.sampleCount()} * 1'000'000 / kSampleRate);
}

// The recording must hold the images in order, each complete and unaltered, with nothing but
// silence before, between and after them.
::testing::AssertionResult HoldsExactlyInOrder(const Samples& recording,
                                               std::initializer_list<const WaveImage*> images)
{
    std::size_t pos = 0;
    const auto skipSilence = [&] {
        while (pos < recording.size() && recording[pos] == 0)
            ++pos;
    };
    skipSilence();
    int k = 0;
    for (const WaveImage* image : images) {
        ++k;
        const Samples expected = SamplesOf(*image);
        if (pos == recording.size())
            return ::testing::AssertionFailure() << "sound " << k << " never arrived";
        for (std::size_t i = 0; i < expected.size(); ++i, ++pos) {
            if (pos == recording.size())
                return ::testing::AssertionFailure() << "the recording stops at sample " << i << " of "
                                                     << expected.size() << " of sound " << k;
            if (recording[pos] != expected[i])
                return ::testing::AssertionFailure()
                       << "sound " << k << " differs first at sample " << i << " of " << expected.size()
                       << ": recorded " << recording[pos] << ", played " << expected[i];
        }
        skipSilence();
    }
    if (pos != recording.size())
        return ::testing::AssertionFailure() << recording.size() - pos << " unexpected samples after sound " << k;
    return ::testing::AssertionSuccess();
}

bool TestServerRunning() { return std::getenv("TAVOLEN_TEST_SINK") != nullptr; }

// The server the test services started, as a client finds it.
std::string TestServerAddress()
{
    if (const char* server = std::getenv("PULSE_SERVER"))
        return server;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return std::string("unix:") + (runtime ? runtime : "") + "/pulse/native";
}

// An ALSA configuration whose default device is a card that does not exist.
std::string WriteNoAlsaDevice(const TempDir& dir)
{
    const auto file = dir.path() / "no-device.conf";
    WriteText(file, "pcm.!default {\n  type hw\n  card \"tavolen_no_such_card\"\n}\n");
    return file.string();
}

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
            GTEST_SKIP() << "no test sound server; run under tests/services.sh";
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

// With no server answering, ALSA's default device plays. Here that device is ALSA's pulse plugin
// aimed at the test server by a configuration of our own, so the recording shows what ALSA got.
TEST_F(PlayImageOnServer, AlsaDefaultPlaysWhenNoServerAnswers)
{
    PrivateSink sink;
    TempDir dir;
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

// Runs `scenario` in a copy of this test program started afresh (re-executed, not forked), so
// that no server connection kept by earlier tests carries over. The scenario returns what went
// wrong, or nothing; with `quiet`, the child must also have written nothing to stderr.
void ExpectInFreshProcess(std::string (*scenario)(), bool quiet)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto finish = [](const std::string& failure) {
        if (!failure.empty())
            std::fprintf(stderr, "%s\n", failure.c_str());
        std::exit(failure.empty() ? 0 : 1);
    };
    if (quiet)
        EXPECT_EXIT(finish(scenario()), ::testing::ExitedWithCode(0),
                    ::testing::Matcher<const std::string&>(std::string()));
    else
        EXPECT_EXIT(finish(scenario()), ::testing::ExitedWithCode(0), "");
}

// Plays through a private server, restarts it, and plays again: the connection kept between
// sounds has to notice that its server went away. ALSA is given no device, or its pulse plugin
// would play the second sound instead.
std::string PlayAcrossAServerRestart()
{
    PrivateServer server;
    TempDir dir;
    setenv("PULSE_SERVER", server.address().c_str(), 1);
    setenv("ALSA_CONFIG_PATH", WriteNoAlsaDevice(dir).c_str(), 1);
    const auto playRecorded = [&](const WaveImage& image) -> std::string {
        Recorder recorder(std::string(PrivateServer::kSink) + ".monitor", server.address());
        if (!recorder.WaitUntilRecording())
            return "parec recorded nothing";
        PlayImage(image);
        const auto result = HoldsExactlyInOrder(recorder.Finish(), {&image});
        return result ? std::string() : result.message();
    };
    if (const std::string failure = playRecorded(PatternImage(4800, 3)); !failure.empty())
        return "before the restart: " + failure;
    server.Stop();
    server.Start();
    if (const std::string failure = playRecorded(PatternImage(24000, 4)); !failure.empty())
        return "after the restart: " + failure;
    return {};
}

TEST_F(PlayImageOnServer, PlaysAgainAfterTheServerRestarts)
{
    ExpectInFreshProcess(PlayAcrossAServerRestart, false);
}

// PlayImage must come back before the sound could have played, when the pulse server is a missing
// socket and ALSA's default a card that does not exist.
std::string PlayWithNothingToPlayOn()
{
    const WaveImage image = PatternImage(96000, 6);
    Clock::duration took;
    {
        TempDir dir;
        setenv("ALSA_CONFIG_PATH", WriteNoAlsaDevice(dir).c_str(), 1);
        setenv("PULSE_SERVER", ("unix:" + (dir.path() / "no-server").string()).c_str(), 1);
        took = TimedPlay(image);
    }
    if (took >= LengthOf(image))
        return "PlayImage took " +
               std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) +
               " ms with nothing to play on";
    return {};
}

TEST(PlayImageWithoutDevice, ReturnsPromptlyAndSilently)
{
    ExpectInFreshProcess(PlayWithNothingToPlayOn, true);
}

}  // namespace
}  // namespace tavolen
