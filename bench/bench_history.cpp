// The history window's list: 10 000 runs of 50 answers each, listed newest first with their answer
// counts, as the window fills its list. Also opening such a file, which checks it first.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchHistory.h"
#include "history/HistoryStore.h"
#include "history/Timestamp.h"

namespace {

using namespace tavolen::history;

constexpr int kRuns = 10000;
constexpr int kAnswersPerRun = tavolen::bench::BenchHistory::kAnswersPerRun;

const tavolen::bench::BenchHistory& History()
{
    static const tavolen::bench::BenchHistory history(kRuns);
    return history;
}

void BM_ListRuns(benchmark::State& state)
{
    HistoryStore store(History().path());
    for (auto _ : state) {
        const std::vector<RunSummary> runs = store.ListRuns();
        if (runs.size() != kRuns)
            state.SkipWithError("wrong run count");
        benchmark::DoNotOptimize(runs.data());
    }
}
BENCHMARK(BM_ListRuns)->Unit(benchmark::kMillisecond);

// What the window does before it shows: each run's order and plotted values, the texts of the
// first rows the list shows, and the questions of the newest run, which it selects.
void BM_HistoryWindowData(benchmark::State& state)
{
    HistoryStore store(History().path());
    for (auto _ : state) {
        const std::vector<RunPoint> points = store.ListRunPoints();
        std::size_t times = 0;
        std::vector<std::int64_t> firstRows;
        for (const RunPoint& point : points) {
            times += point.started.has_value();
            if (firstRows.size() < 64)
                firstRows.push_back(point.id);
        }
        const std::vector<RunSummary> shown = store.Runs(firstRows);
        const std::vector<AnsweredQuestion> answers = store.Answers(points.front().id);
        if (times != kRuns || shown.size() != firstRows.size() || answers.size() != kAnswersPerRun)
            state.SkipWithError("wrong counts");
        benchmark::DoNotOptimize(answers.data());
    }
}
BENCHMARK(BM_HistoryWindowData)->Unit(benchmark::kMillisecond);

void BM_OpenAndListRuns(benchmark::State& state)
{
    for (auto _ : state) {
        HistoryStore store(History().path());
        benchmark::DoNotOptimize(store.ListRuns().size());
    }
}
BENCHMARK(BM_OpenAndListRuns)->Unit(benchmark::kMillisecond);

}  // namespace
