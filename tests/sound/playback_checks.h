#pragma once
// Checks shared by the playback tests: sounds that cannot be mistaken for anything else, a
// sample-exact comparison of a recording with what was played, and scenarios run in a fresh
// copy of the test program, so that no server connection kept by earlier tests carries over.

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

namespace tavolen::playback_test {

using Clock = std::chrono::steady_clock;
using Samples = std::vector<std::int16_t>;

// Never zero, so the sound stands out from the silence around it, and different at every step,
// so a cut, shifted, repeated or mixed stretch cannot pass for it.
inline WaveImage PatternImage(std::uint32_t samples, std::uint32_t seed)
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

inline Samples SamplesOf(const WaveImage& image)
{
    const auto pcm = image.pcm();
    Samples samples(pcm.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(pcm[2 * i] | (pcm[2 * i + 1] << 8));
    return samples;
}

inline Clock::duration LengthOf(const WaveImage& image)
{
    return std::chrono::microseconds(std::uint64_t{image.sampleCount()} * 1'000'000 / image.sampleRate());
}

// The recording must hold the images in order, each complete and unaltered, with nothing but
// silence before, between and after them.
inline ::testing::AssertionResult HoldsExactlyInOrder(const Samples& recording,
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
                return ::testing::AssertionFailure()
                       << "the recording stops at sample " << i << " of " << expected.size() << " of sound " << k;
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

inline bool TestServerRunning()
{
    return std::getenv("TAVOLEN_TEST_SINK") != nullptr;
}

// The server the test services started, as a client finds it.
inline std::string TestServerAddress()
{
    if (const char* server = std::getenv("PULSE_SERVER"))
        return server;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return std::string("unix:") + (runtime ? runtime : "") + "/pulse/native";
}

// An ALSA configuration whose default device is a card that does not exist.
inline std::string WriteNoAlsaDevice(const TempFolder& dir)
{
    const auto file = dir.path() / "no-device.conf";
    WriteText(file, "pcm.!default {\n  type hw\n  card \"tavolen_no_such_card\"\n}\n");
    return file.string();
}

// Runs `scenario` in a copy of this test program started afresh (re-executed, not forked), so
// that no server connection kept by earlier tests carries over. The scenario returns what went
// wrong, or nothing; with `quiet`, the child must also have written nothing to stderr. A child
// that hangs is ended by SIGALRM after a minute, so a hang fails the test instead of the suite.
inline void ExpectInFreshProcess(std::string (*scenario)(), bool quiet)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [scenario] {
        alarm(60);
        const std::string failure = scenario();
        if (!failure.empty())
            std::fprintf(stderr, "%s\n", failure.c_str());
        std::exit(failure.empty() ? 0 : 1);
    };
    if (quiet)
        EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), ::testing::Matcher<const std::string&>(std::string()));
    else
        EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

// Plays `image` on a private server while recording its sink: what went wrong, or nothing.
inline std::string PlayRecorded(const PrivateServer& server, const WaveImage& image)
{
    Recorder recorder(std::string(PrivateServer::kSink) + ".monitor", server.address());
    if (!recorder.WaitUntilRecording())
        return "parec recorded nothing";
    const PlayOutcome outcome = PlayImage(image);
    const auto result = HoldsExactlyInOrder(recorder.Finish(), {&image});
    if (!result)
        return result.message();
    return outcome == PlayOutcome::Played ? std::string() : "played, but not reported so";
}

inline std::string Milliseconds(Clock::duration d)
{
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()) + " ms";
}

}  // namespace tavolen::playback_test
