// Playback overhead: how much longer than the sound itself a synchronous play takes, PlayImage
// against paplay playing the same WAVE file, alternately in the same run and on the same server.
// The reported time is PlayImage's overhead; the counters give both sides in milliseconds.
// And the cost of a sound as the sink sees it: the silence a recording of back-to-back plays
// holds between one sound's last sample and the next one's first.
// Needs a reachable sound server (tests/services.sh starts one with a null sink "cap").

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sound/PlayImage.h"
#include "sound/WaveImage.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A null sink that has been idle starts a new stream only after the silence it has already
// rendered ahead, up to about 50 ms; where in that cycle a play starts depends on the moment, so
// the pause before each play is jittered to average over it.
constexpr auto kJitter = 50ms;

// Starts argv with stdout on `out` (or /dev/null when it is -1) and stderr on /dev/null; its pid,
// or -1.
pid_t Spawn(std::vector<std::string> argv, int out = -1)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out >= 0)
        posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int RunQuietly(std::vector<std::string> argv)
{
    const pid_t pid = Spawn(std::move(argv));
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

tavolen::WaveImage Tone(std::uint32_t samples)
{
    tavolen::WaveImage image = tavolen::WaveImage::Allocate(tavolen::kWaveHeaderSize + 2 * std::size_t{samples});
    tavolen::WriteWaveHeader(image, samples);
    for (std::uint32_t i = 0; i < samples; ++i)
        tavolen::StoreSample(image, i, 9000.0 * std::sin(6.283185307179586 * 1000.0 * i / 48000.0));
    return image;
}

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Plays `samples` long sounds, each after `idle` (plus jitter) of silence, or straight after the
// previous one when `idle` is zero.
void PlaybackOverhead(benchmark::State& state, std::uint32_t samples, std::chrono::milliseconds idle)
{
    if (RunQuietly({"pactl", "info"}) != 0) {
        state.SkipWithError("no sound server reachable (run under tests/services.sh)");
        return;
    }
    const tavolen::WaveImage image = Tone(samples);
    const double lengthMs = 1000.0 * samples / tavolen::kSampleRate;
    const tavolen::test::TempFolder folder("tavolen-bench-playback");
    const std::filesystem::path file = folder / "tone.wav";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));

    // The first sound also connects to the server; both sides are measured warm.
    tavolen::PlayImage(Tone(480));
    if (RunQuietly({"paplay", file.string()}) != 0) {
        state.SkipWithError("paplay failed");
        return;
    }

    std::mt19937 random(1);
    std::uniform_int_distribution<int> jitter(0, static_cast<int>(kJitter.count()));
    const auto pause = [&] {
        if (idle.count() > 0)
            std::this_thread::sleep_for(idle + std::chrono::milliseconds(jitter(random)));
    };
    const auto timed = [&](auto&& play) {
        pause();
        const auto start = Clock::now();
        play();
        return Milliseconds(Clock::now() - start) - lengthMs;
    };
    const auto playImage = [&] { tavolen::PlayImage(image); };
    const auto runPaplay = [&] { RunQuietly({"paplay", file.string()}); };

    // After a pause the two alternate; back to back, each follows itself, since what one leaves
    // in the sink decides when the next one starts.
    std::vector<double> ours;
    std::vector<double> paplay;
    for (auto _ : state) {
        ours.push_back(timed(playImage));
        if (idle.count() > 0)
            paplay.push_back(timed(runPaplay));
        state.SetIterationTime(ours.back() / 1000.0);
    }
    if (idle.count() == 0) {
        runPaplay();
        for (std::size_t i = 0; i < ours.size(); ++i)
            paplay.push_back(timed(runPaplay));
    }

    const auto mean = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / v.size(); };
    state.counters["ours_mean_ms"] = mean(ours);
    state.counters["ours_median_ms"] = Median(ours);
    state.counters["ours_min_ms"] = *std::min_element(ours.begin(), ours.end());
    state.counters["ours_max_ms"] = *std::max_element(ours.begin(), ours.end());
    state.counters["paplay_mean_ms"] = mean(paplay);
    state.counters["paplay_median_ms"] = Median(paplay);
    state.counters["paplay_min_ms"] = *std::min_element(paplay.begin(), paplay.end());
    state.counters["paplay_max_ms"] = *std::max_element(paplay.begin(), paplay.end());
}

// A tone that never touches zero, so that the only silence in the recording is between sounds.
tavolen::WaveImage RaisedTone(std::uint32_t samples)
{
    tavolen::WaveImage image = tavolen::WaveImage::Allocate(tavolen::kWaveHeaderSize + 2 * std::size_t{samples});
    tavolen::WriteWaveHeader(image, samples);
    for (std::uint32_t i = 0; i < samples; ++i)
        tavolen::StoreSample(image, i, 12000.0 + 9000.0 * std::sin(6.283185307179586 * 1000.0 * i / 48000.0));
    return image;
}

// The lengths in milliseconds of the runs of silence between the first and the last sound.
std::vector<double> GapsBetweenSounds(const std::vector<std::int16_t>& recording)
{
    std::vector<double> gaps;
    std::size_t i = 0;
    while (i < recording.size() && recording[i] == 0)
        ++i;
    while (i < recording.size()) {
        while (i < recording.size() && recording[i] != 0)
            ++i;
        const std::size_t silenceStart = i;
        while (i < recording.size() && recording[i] == 0)
            ++i;
        if (i < recording.size())
            gaps.push_back(1000.0 * static_cast<double>(i - silenceStart) / tavolen::kSampleRate);
    }
    return gaps;
}

// Plays the chime back to back while parec records the sink's monitor; the gaps are what each
// sound costs beyond its length.
void PlaybackGapOnTheSink(benchmark::State& state)
{
    const char* sink = std::getenv("TAVOLEN_TEST_SINK");
    if (!sink || RunQuietly({"pactl", "info"}) != 0) {
        state.SkipWithError("no test sound server (run under tests/services.sh)");
        return;
    }
    const tavolen::WaveImage image = RaisedTone(24000);
    tavolen::PlayImage(Tone(480));  // connects

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        state.SkipWithError("pipe failed");
        return;
    }
    const pid_t parec = Spawn({"parec", "--format=s16le", "--rate=48000", "--channels=1", "--latency-msec=3", "-d",
                               std::string(sink) + ".monitor"},
                              out[1]);
    close(out[1]);
    if (parec < 0) {
        close(out[0]);
        state.SkipWithError("cannot start parec");
        return;
    }
    std::vector<std::int16_t> recording;
    std::thread reader([&recording, fd = out[0]] {
        std::int16_t buffer[2048];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0)
            recording.insert(recording.end(), buffer, buffer + n / 2);
        close(fd);
    });
    std::this_thread::sleep_for(300ms);  // parec under way
    for (auto _ : state) {
        const auto start = Clock::now();
        tavolen::PlayImage(image);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::this_thread::sleep_for(300ms);  // the last sound recorded
    kill(parec, SIGTERM);
    waitpid(parec, nullptr, 0);
    reader.join();

    const std::vector<double> gaps = GapsBetweenSounds(recording);
    if (gaps.empty()) {
        state.SkipWithError("no gaps recorded");
        return;
    }
    state.counters["gaps"] = static_cast<double>(gaps.size());
    state.counters["gap_mean_ms"] = std::accumulate(gaps.begin(), gaps.end(), 0.0) / static_cast<double>(gaps.size());
    state.counters["gap_median_ms"] = Median(gaps);
    state.counters["gap_min_ms"] = *std::min_element(gaps.begin(), gaps.end());
    state.counters["gap_max_ms"] = *std::max_element(gaps.begin(), gaps.end());
}

BENCHMARK(PlaybackGapOnTheSink)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

BENCHMARK_CAPTURE(PlaybackOverhead, sequence_2s_after_pause, 96000u, 300ms)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK_CAPTURE(PlaybackOverhead, chime_500ms_after_pause, 24000u, 300ms)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK_CAPTURE(PlaybackOverhead, chime_500ms_back_to_back, 24000u, 0ms)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
