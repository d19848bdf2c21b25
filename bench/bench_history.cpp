// The history window's list: 10 000 runs of 50 answers each, listed newest first with their answer
// counts, as the window fills its list. Also opening such a file, which checks it first.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "history/HistoryStore.h"
#include "history/Schema.h"
#include "history/Timestamp.h"

namespace {

using namespace tavolen::history;

constexpr int kRuns = 10000;
constexpr int kAnswersPerRun = 50;

// Filled once in one transaction; the per-answer commits of real use would take minutes.
class BigHistory {
public:
    BigHistory()
    {
        std::string folder = (std::filesystem::temp_directory_path() / "tavolen-bench.XXXXXX").string();
        if (!mkdtemp(folder.data()))
            throw std::runtime_error("mkdtemp");
        m_folder = folder;
        m_path = folder + "/history.sqlite3";
        {
            HistoryStore create(m_path);
        }
        Database db(m_path, Database::Mode::ReadWriteCreate, 1000);
        Transaction transaction(db);
        Statement run(db,
                      "INSERT INTO runs (started, ended, program_version, volume, highest, rate_trials, rate_correct, "
                      "estimate, answer_count) VALUES (?1, ?1, '1.010', 9000, ?2, 50, 30, ?3, 50)");
        Statement answer(db, "INSERT INTO answers (run_id, number, answered_at, frequency, tones, pattern, answer, "
                             "is_right) VALUES (?1, ?2, ?3, ?4, 3, 'X_XX_', 3, 1)");
        for (int r = 0; r < kRuns; ++r) {
            char started[32];
            std::snprintf(started, sizeof started, "2026-%02d-%02dT%02d:%02d:00.000Z", r % 12 + 1, r % 28 + 1, r % 24,
                          r % 60);
            run.Bind(1, std::string(started)).Bind(2, std::int64_t{14000 + r % 4000}).Bind(3, 14500.5);
            run.Run();
            const std::int64_t id = db.LastInsertId();
            for (int n = 1; n <= kAnswersPerRun; ++n) {
                answer.Bind(1, id)
                    .Bind(2, std::int64_t{n})
                    .Bind(3, std::string(started))
                    .Bind(4, std::int64_t{8000 + n});
                answer.Run();
            }
        }
        transaction.Commit();
    }
    ~BigHistory()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_folder;
    std::string m_path;
};

const BigHistory& History()
{
    static const BigHistory history;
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
