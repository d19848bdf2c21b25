// Prints how the staircase and the precise check find the limits of the same simulated listeners:
// per case, the median number of questions until the 95 % interval lies within 200 Hz on each
// side of the estimate, and the median error of the estimate and how often its interval holds the
// true limit after 40 and after 100 questions, and where the program ends the run (a precise check
// stops once its interval is that narrow; here it asks on, to be measured at 100 like the
// staircase). A run showing no estimate counts as a miss.

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tools/CompareKinds.h"
#include "tools/SimulatedListener.h"

namespace {

// Every simulated listener misses this share of the tones it would hear.
constexpr double kLapse = 0.025;

struct Case {
    double threshold;
    double spread;
    bool saysDontKnow;
    tavolen::sim::Listener listener() const { return {threshold, spread, kLapse, saysDontKnow}; }
};

std::string Questions(const tavolen::sim::KindSummary& s)
{
    if (std::isinf(s.questionsToNarrow))
        return "> 100";
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", s.questionsToNarrow);
    return text;
}

// "–" when no run showed an estimate to be off.
std::string Error(double hz)
{
    if (std::isnan(hz))
        return "–";
    char text[32];
    std::snprintf(text, sizeof text, "%.0f Hz", hz);
    return text;
}

}  // namespace

namespace tavolen::sim {

int PrintKindComparison(int runs, int threads)
{
    std::vector<Case> cases;
    for (const double spread : {150.0, 300.0, 1000.0})
        for (const double threshold : {5000.0, 10000.0, 15000.0, 19500.0, 21000.0})
            for (const bool saysDontKnow : {false, true})
                cases.push_back({threshold, spread, saysDontKnow});
    constexpr std::array kinds{CheckKind::Staircase, CheckKind::Precise};

    // A job is a slice of one case's runs of one kind, so that the slow precise runs are shared
    // out evenly; every run keeps its seed, whichever thread makes it.
    constexpr int kSlice = 10;
    struct Job {
        std::size_t row;  // case * 2 + kind
        int first, count;
    };
    std::vector<Job> jobs;
    for (std::size_t row = 0; row < cases.size() * kinds.size(); ++row)
        for (int first = 0; first < runs; first += kSlice)
            jobs.push_back({row, first, std::min(kSlice, runs - first)});
    std::vector<std::vector<KindRun>> rows(cases.size() * kinds.size(),
                                           std::vector<KindRun>(static_cast<std::size_t>(runs)));
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < threads; ++w)
        workers.emplace_back([&] {
            for (std::size_t j; (j = next++) < jobs.size();) {
                const Job& job = jobs[j];
                const Case& c = cases[job.row / kinds.size()];
                const std::vector<KindRun> slice = RunKind(c.listener(), kinds[job.row % kinds.size()], job.count,
                                                           1 + static_cast<std::uint64_t>(job.first));
                std::copy(slice.begin(), slice.end(), rows[job.row].begin() + job.first);
            }
        });
    for (std::thread& t : workers)
        t.join();

    std::printf("%d runs per row and kind; lapse %g; %d questions, a precise check's end as the program ends it\n\n",
                runs, kLapse, kPreciseQuestions);
    std::printf("| limit | spread | listener | kind | questions to ±200 Hz | median error at 40 | holds at 40 "
                "| median error at 100 | holds at 100 | median error at its end | holds at its end |\n");
    std::printf("|---:|---:|---|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const Case& c = cases[row / kinds.size()];
        const KindSummary s = Summarize(c.listener(), rows[row]);
        auto held = [&](const Standing& at) { return 100.0 * at.covered / s.runs; };
        std::printf("| %.0f Hz | %.0f Hz | %s | %s | %s | %s | %.1f %% | %s | %.1f %% | %s | %.1f %% |\n", c.threshold,
                    c.spread, c.saysDontKnow ? "says don't know" : "guesses",
                    kinds[row % kinds.size()] == CheckKind::Precise ? "precise" : "staircase", Questions(s).c_str(),
                    Error(s.at40.error).c_str(), held(s.at40), Error(s.at100.error).c_str(), held(s.at100),
                    Error(s.atEnd.error).c_str(), held(s.atEnd));
    }
    return 0;
}

}  // namespace tavolen::sim
