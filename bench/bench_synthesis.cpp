// Synthesis against its floor: each builder next to the bare sine calls it makes, with the same
// arguments (glibc's sin costs more for larger angles). The builders reuse the peak pass's sines
// for the samples and one sounding slot for the others, so the floors are:
//   check sequence, 5 slots   9600 sines (one slot; the others are copies)
//   continuous tone, 2 s     96000 sines
//   correct chime           104000 sines (16000 swells shared by both notes, 3 × 8000, 4 × 16000)
//   wrong buzz               48000 sines (2 × 24000; the first burst reuses the second's)
//   sample sound            288000 sines (6 × 48000)

#include <benchmark/benchmark.h>

#include <cmath>

#include "sound/CheckSounds.h"
#include "sound/SampleSound.h"

namespace {

using namespace tavolen;

// Times builders that fill a wave image, and loops that only add up sines, so that the difference
// within a pair shows what a builder spends on scaling, storing and copying samples. Each builder
// rewrites one image allocated before its timed loop, which keeps allocation out of the figures,
// and afterwards reports its samples as items. The floors touch no image and report time alone.
// Their frequencies, lengths and phases are written out by hand here, so a change to a builder's
// tones needs the same change in its floor, or the pair no longer compares like with like.
constexpr double kRate = 48000.0;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
constexpr double kThreePi = 9.42477796076938;

double Time(int j)
{
    // Seconds from the start of a sound: sample 24000 gives 0.5. The division is in floating point
    // because kRate is a double.
    return j / kRate;
}

void SetSamples(benchmark::State& state, std::uint32_t samples)
{
    // Called after the timed loop, once iterations() holds the final count. The product is taken
    // in 64 bits: 50000 iterations of 96000 samples make 4.8 billion, too many for 32.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * samples);
}

void BM_CheckSequence(benchmark::State& state)
{
    WaveImage image = WaveImage::Allocate(kTwoSecondCapacity);
    // The first entry stays false and the five after it are true, which gives the five-slot case.
    const SlotFlags all{false, true, true, true, true, true};
    for (auto _ : state) {
        BuildCheckSequence(image, 440.0, 9000, all);
        // Letting the pointer escape and then clobbering memory makes the compiler treat the
        // samples as read, so it cannot drop writes that the next iteration overwrites.
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    SetSamples(state, kTwoSecondSamples);
}

void BM_CheckSequenceFloor(benchmark::State& state)
{
    const double w = kTwoPi * 440.0;
    for (auto _ : state) {
        double acc = 0.0;
        // 9600 samples are 0.2 s, so the angle stays below about 553 radians; running on through
        // the later slots would time larger, costlier angles.
        for (int j = 0; j < 9600; ++j)
            acc += std::sin(w * Time(j) + 0.0);
        benchmark::DoNotOptimize(acc);
    }
}

void BM_ContinuousTone(benchmark::State& state)
{
    WaveImage image = WaveImage::Allocate(kTwoSecondCapacity);
    const double f = static_cast<double>(state.range(0));
    for (auto _ : state) {
        BuildContinuousTone(image, f, 9000, true);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    SetSamples(state, kTwoSecondSamples);
}

void BM_ContinuousToneFloor(benchmark::State& state)
{
    const double f = static_cast<double>(state.range(0));
    // At 24000 Hz, half the sample rate, the angle grows by pi per sample, so with phase 0 each
    // sine would be practically zero. A quarter turn makes them alternate between 1 and -1. The
    // exact comparison holds because the argument is a whole number.
    const double phi = f == 24000.0 ? 1.5707963267948966 : 0.0;
    const double w = kTwoPi * f;
    for (auto _ : state) {
        double acc = 0.0;
        for (int j = 0; j < 96000; ++j)
            acc += std::sin(w * Time(j) + phi);
        // Using the sum keeps the sine calls from being removed as dead code; the additions are
        // therefore part of the floor's time.
        benchmark::DoNotOptimize(acc);
    }
}

void BM_CorrectChime(benchmark::State& state)
{
    WaveImage image = WaveImage::Allocate(kChimeCapacity);
    for (auto _ : state) {
        BuildCorrectChime(image, 9000);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    SetSamples(state, kChimeSamples);
}

void BM_CorrectChimeFloor(benchmark::State& state)
{
    const double wA = kTwoPi * 1760.0;
    const double wB = kTwoPi * 1396.92;
    for (auto _ : state) {
        double acc = 0.0;
        for (int j = 0; j < 16000; ++j)
            acc += std::sin(kPi * Time(j));
        // The shorter note: 8000 samples, a sixth of a second, with three partials at one, two and
        // four times its base frequency.
        for (int j = 0; j < 8000; ++j) {
            const double t = Time(j);
            acc += std::sin(wA * t) + std::sin(wA * 2 * t) + std::sin(wA * 4.0 * t);
        }
        for (int j = 0; j < 16000; ++j) {
            const double t = Time(j);
            // The 3 pi term completes a half wave over these 16000 samples: it starts at 0,
            // reaches 1 at sample 8000 (a sixth of a second) and is back near 0 at the end.
            acc += std::sin(wB * t) + std::sin(kThreePi * t) + std::sin(wB * 2 * t) + std::sin(wB * 4.0 * t);
        }
        benchmark::DoNotOptimize(acc);
    }
}

void BM_WrongBuzz(benchmark::State& state)
{
    WaveImage image = WaveImage::Allocate(kBuzzCapacity);
    for (auto _ : state) {
        BuildWrongBuzz(image, 9000);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    SetSamples(state, kBuzzSamples);
}

void BM_WrongBuzzFloor(benchmark::State& state)
{
    const double w110 = kTwoPi * 110;
    const double w220 = kTwoPi * 220;
    for (auto _ : state) {
        double acc = 0.0;
        for (int j = 0; j < 24000; ++j) {
            const double t = Time(j);
            acc += std::sin(w110 * t) + std::sin(w220 * t);
        }
        benchmark::DoNotOptimize(acc);
    }
}

void BM_SampleSound(benchmark::State& state)
{
    WaveImage image = WaveImage::Allocate(kSampleSoundCapacity);
    for (auto _ : state) {
        BuildSampleSound(image, 9000);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    SetSamples(state, kSampleSoundSamples);
}

void BM_SampleSoundFloor(benchmark::State& state)
{
    // Angular frequencies, already multiplied by 2 pi: 440 Hz times 1, 2, 3, 4, 5 and 10.
    constexpr double w[] = {2764.601535159018,  5529.203070318036, 8293.804605477053,
                            11058.406140636072, 13823.00767579509, 27646.01535159018};
    for (auto _ : state) {
        double acc = 0.0;
        for (int j = 0; j < 48000; ++j) {
            const double t = Time(j);
            for (const double wk : w)
                acc += std::sin(wk * t);
        }
        benchmark::DoNotOptimize(acc);
    }
}

// Has no floor beside it, as there are no sines to compare with; it shows the cost of filling a
// two-second image with silence.
void BM_Silence(benchmark::State& state)
{
    WaveImage image = WaveImage::Allocate(kTwoSecondCapacity);
    for (auto _ : state) {
        BuildSilence(image);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    SetSamples(state, kTwoSecondSamples);
}

}  // namespace

BENCHMARK(BM_CheckSequence)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckSequenceFloor)->Unit(benchmark::kMicrosecond);
// The builder and its floor need the same arguments to be comparable. Over two seconds the angle
// nears 5529 radians at 440 Hz but about 301593 at 24000 Hz, so the pair of arguments also shows
// how sine cost grows with the angle.
BENCHMARK(BM_ContinuousTone)->Arg(440)->Arg(24000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContinuousToneFloor)->Arg(440)->Arg(24000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CorrectChime)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CorrectChimeFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrongBuzz)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrongBuzzFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleSound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleSoundFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Silence)->Unit(benchmark::kMicrosecond);
