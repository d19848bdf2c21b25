// Prints how the staircase and the precise check find the limits of the same simulated listeners:
// per case, the median number of questions until the 95 % interval lies within 200 Hz on each
// side of the estimate, and the median error of the estimate and how often its interval holds the
// true limit after 40 and after 100 questions (a run showing no estimate counts as a miss).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tools/CompareKinds.h"
#include "tools/SimulatedListener.h"

namespace {

struct Case {
    double threshold;
    double spread;
    bool saysDontKnow;
};

std::string Questions(const tavolen::sim::KindSummary& s)
{
    if (std::isinf(s.questionsToNarrow))
        return "> 100";
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", s.questionsToNarrow);
    return text;
}

}  // namespace

namespace tavolen::sim {

int PrintKindComparison(int runs, int threads)
{
    threads = std::clamp(threads, 1, 6);
    std::vector<Case> cases;
    for (const double spread : {150.0, 300.0, 1000.0})
        for (const double threshold : {5000.0, 10000.0, 15000.0, 19500.0, 21000.0})
            for (const bool saysDontKnow : {false, true})
                cases.push_back({threshold, spread, saysDontKnow});

    // Each case's two kinds are one job; the jobs are shared out in turn, the table printed in order.
    struct Result {
        KindSummary staircase, precise;
    };
    std::vector<Result> results(cases.size());
    std::vector<std::thread> workers;
    for (int w = 0; w < threads; ++w)
        workers.emplace_back([&, w] {
            for (std::size_t c = static_cast<std::size_t>(w); c < cases.size();
                 c += static_cast<std::size_t>(threads)) {
                const Listener listener{cases[c].threshold, cases[c].spread, 0.025, cases[c].saysDontKnow};
                results[c].staircase = CompareKind(listener, CheckKind::Staircase, runs, 1);
                results[c].precise = CompareKind(listener, CheckKind::Precise, runs, 1);
            }
        });
    for (std::thread& t : workers)
        t.join();

    std::printf("%d runs per row and kind; lapse 0.025; at most %d questions\n\n", runs, kPreciseQuestions);
    std::printf("| limit | spread | listener | kind | questions to ±200 Hz | median error at 40 | holds at 40 "
                "| median error at 100 | holds at 100 |\n");
    std::printf("|---:|---:|---|---|---:|---:|---:|---:|---:|\n");
    for (std::size_t c = 0; c < cases.size(); ++c) {
        for (const bool precise : {false, true}) {
            const KindSummary& s = precise ? results[c].precise : results[c].staircase;
            std::printf("| %.0f Hz | %.0f Hz | %s | %s | %s | %.0f Hz | %.1f %% | %.0f Hz | %.1f %% |\n",
                        cases[c].threshold, cases[c].spread, cases[c].saysDontKnow ? "says don't know" : "guesses",
                        precise ? "precise" : "staircase", Questions(s).c_str(), s.error40,
                        100.0 * s.covered40 / s.runs, s.error100, 100.0 * s.covered100 / s.runs);
        }
    }
    return 0;
}

}  // namespace tavolen::sim
