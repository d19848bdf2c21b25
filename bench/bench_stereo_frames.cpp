// Routing a 2 s image to one ear: its 96000 mono samples into stereo frames, per ear, into a
// buffer held by the caller (as a back end converts) and into a new vector. The cost to compare
// it with is the playback of the same 2 s (bench_playback.cpp).

#include <benchmark/benchmark.h>

#include <vector>

#include "sound/CheckSounds.h"
#include "sound/StereoFrames.h"

namespace {

using namespace tavolen;

WaveImage TwoSecondSequence()
{
    WaveImage image = WaveImage::Allocate(kTwoSecondCapacity);
    BuildCheckSequence(image, 8000.0, 9000, SlotFlags{false, true, false, true, true, false});
    return image;
}

void SetFrames(benchmark::State& state)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTwoSecondSamples);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * kTwoSecondSamples);
}

void BM_StereoFramesIntoBuffer(benchmark::State& state)
{
    const WaveImage image = TwoSecondSequence();
    const Ear ear = static_cast<Ear>(state.range(0));
    std::vector<std::uint8_t> buffer(StereoBytesFor(image.pcm().size()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteStereoFrames(image.pcm(), ear, buffer));
        benchmark::ClobberMemory();
    }
    SetFrames(state);
}

void BM_StereoFramesNewVector(benchmark::State& state)
{
    const WaveImage image = TwoSecondSequence();
    const Ear ear = static_cast<Ear>(state.range(0));
    for (auto _ : state) {
        std::vector<std::uint8_t> frames = StereoFrames(image.pcm(), ear);
        benchmark::DoNotOptimize(frames.data());
        benchmark::ClobberMemory();
    }
    SetFrames(state);
}

// 0 both, 1 left, 2 right (the order of Ear).
BENCHMARK(BM_StereoFramesIntoBuffer)->DenseRange(0, 2)->ArgName("ear");
BENCHMARK(BM_StereoFramesNewVector)->DenseRange(0, 2)->ArgName("ear");

}  // namespace
