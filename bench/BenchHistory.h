#pragma once
// A history file as long use of the program leaves it, for the benchmarks of the history and of
// its window.

#include <cstdint>
#include <cstdio>
#include <string>

#include "history/HistoryStore.h"
#include "history/Schema.h"
#include "tests/support/TempFolder.h"

namespace tavolen::bench {

// `runs` runs of kAnswersPerRun answers each, every run with its output, ear and estimate, over
// several years; removed with its folder. Filled in one transaction: the per-answer commits of
// real use would take minutes.
class BenchHistory {
public:
    static constexpr int kAnswersPerRun = 50;

    explicit BenchHistory(int runs)
        : m_path((m_folder / "history.sqlite3").string())
    {
        using namespace tavolen::history;
        {
            HistoryStore create(m_path);
        }
        Database db(m_path, Database::Mode::ReadWriteCreate, 1000);
        Transaction transaction(db);
        Statement run(db,
                      "INSERT INTO runs (started, ended, program_version, output_name, volume, ear, highest, "
                      "rate_trials, rate_correct, estimate, estimate_low, estimate_high, answer_count) VALUES (?1, ?1, "
                      "'1.010', 'Built-in Audio Analog Stereo', 9000, 'left', ?2, 50, 30, ?3, 13000.0, 16000.0, 50)");
        Statement answer(db, "INSERT INTO answers (run_id, number, answered_at, frequency, tones, pattern, answer, "
                             "is_right) VALUES (?1, ?2, ?3, ?4, 3, 'X_XX_', 3, 1)");
        for (int r = 0; r < runs; ++r) {
            char started[32];
            std::snprintf(started, sizeof started, "20%02d-%02d-%02dT%02d:%02d:00.000Z", 20 + r / 4000,
                          r / 300 % 12 + 1, r % 28 + 1, r % 24, r % 60);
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

    const std::string& path() const { return m_path; }

private:
    const test::TempFolder m_folder{"tavolen-bench-history"};
    const std::string m_path;
};

}  // namespace tavolen::bench
