// Choosing the precise check's next frequency: it runs between an answer and the next question,
// whose 400 ms lead-in it must not lengthen noticeably, so it must stay within 20 ms at every
// stage of a run, the flat start (all limits still possible) the costliest.

#include <benchmark/benchmark.h>

#include <cmath>

#include "check/PreciseSearch.h"

namespace {

// A search after `answers` answers of a listener at 15000 Hz (spread 300 Hz) who hears the tones
// together when the curve gives at least one half and otherwise guesses one, the tone counts
// taken in turn.
tavolen::PreciseSearch After(int answers)
{
    tavolen::PreciseSearch search;
    for (int q = 0; q < answers; ++q) {
        const int f = search.NextFrequency();
        const int tones = q % 5 + 1;
        const bool heard = 1.0 / (1.0 + std::exp((f - 15000.0) / 300.0)) >= 0.5;
        search.Record(f, tones, heard ? tones : (tones % 5) + 1);
    }
    return search;
}

void BM_PreciseNextFrequency(benchmark::State& state)
{
    const tavolen::PreciseSearch search = After(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(search.NextFrequency());
}

void BM_PreciseRecord(benchmark::State& state)
{
    tavolen::PreciseSearch search = After(10);
    for (auto _ : state)
        search.Record(15000, 3, 3);
}

BENCHMARK(BM_PreciseNextFrequency)->Arg(0)->Arg(1)->Arg(5)->Arg(20)->Arg(60)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreciseRecord)->Unit(benchmark::kMillisecond);

}  // namespace
