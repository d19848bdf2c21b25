// The threshold fit of a long run: the panel refits after every answer, so a run of 200 answers
// must fit within a millisecond.

#include <benchmark/benchmark.h>

#include "check/ThresholdFit.h"
#include "tools/SimulatedListener.h"

namespace {

void BM_FitThreshold(benchmark::State& state)
{
    const bool saysDontKnow = state.range(1) != 0;
    const tavolen::sim::SimulatedRun run = tavolen::sim::Simulate({17000.0, 300.0, 0.025, saysDontKnow},
                                                                  static_cast<int>(state.range(0)), 7);
    for (auto _ : state) {
        const tavolen::ThresholdFit fit = tavolen::FitThreshold(run.answers);
        benchmark::DoNotOptimize(fit);
    }
    state.SetLabel(saysDontKnow ? "says don't know" : "guesses");
}

BENCHMARK(BM_FitThreshold)->Args({20, 0})->Args({80, 0})->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
