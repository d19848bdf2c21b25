// Prints how well the threshold estimate and the highest frequency heard find a simulated
// listener's limit, case by case, over many seeded runs: how often the estimate is shown, the
// median absolute error of each (the estimate's over the runs that showed one), how often the
// shown 95 % interval holds the true limit, and its median width. The cases: a listener who
// hears nothing, limits of 5000-19500 Hz, spreads of 50-2000 Hz, lapses of 0-0.1, and listeners
// who guess, say "don't know", or do either.
//
// With --compare it prints instead the staircase and the precise check side by side (see
// CompareKinds.h).
//
// Usage: tavolen_simulate [--runs N] [--threads N] [--dont-know-as-wrong] [--compare]

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tools/CompareKinds.h"
#include "tools/SimulatedListener.h"

namespace {

using namespace tavolen;

struct Case {
    sim::Listener listener;
    int questions;
    bool hearsNothing = false;
};

std::string Kind(const sim::Listener& l)
{
    if (l.saysDontKnow)
        return "says don't know";
    if (l.dontKnowShare > 0)
        return "either, half each";
    return "guesses";
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const bool dontKnow : {false, true})
        for (const int questions : {20, 40, 80, 200})
            cases.push_back({sim::HearsNothing(dontKnow), questions, true});
    // The common listener: spread 300 Hz, lapse 0.025.
    for (const double limit : {10000.0, 14000.0, 17000.0, 19500.0})
        for (const int questions : {20, 40, 80})
            for (const bool dontKnow : {false, true})
                cases.push_back({{limit, 300, 0.025, dontKnow}, questions});
    // Steeper and shallower curves.
    for (const double spread : {50.0, 150.0, 1000.0, 2000.0})
        for (const double limit : {10000.0, 17000.0})
            for (const int questions : {40, 80})
                for (const bool dontKnow : {false, true})
                    cases.push_back({{limit, spread, 0.025, dontKnow}, questions});
    // No lapses and many, and a listener of both kinds.
    for (const double lapse : {0.0, 0.1})
        for (const int questions : {40, 80})
            for (const bool dontKnow : {false, true})
                cases.push_back({{17000, 300, lapse, dontKnow}, questions});
    for (const int questions : {40, 80})
        cases.push_back({{17000, 300, 0.025, false, 0.5}, questions});
    // A limit the staircase reaches only slowly from its start at 8000 Hz.
    for (const int questions : {80, 200})
        for (const bool dontKnow : {false, true})
            cases.push_back({{5000, 300, 0.025, dontKnow}, questions});
    return cases;
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 1000;
    bool runsGiven = false;
    bool compare = false;
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    FitSettings settings;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
            runsGiven = true;
        } else if (std::strcmp(argv[i], "--compare") == 0)
            compare = true;
        else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc)
            threads = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--dont-know-as-wrong") == 0)
            settings.dontKnowAsOwnOutcome = false;
        else {
            std::fprintf(stderr, "usage: %s [--runs N] [--threads N] [--dont-know-as-wrong] [--compare]\n", argv[0]);
            return 2;
        }
    }
    if (runs <= 0 || threads <= 0) {
        std::fprintf(stderr, "%s: --runs and --threads must be positive\n", argv[0]);
        return 2;
    }
    // A precise run costs about a second: fewer runs by default, as many as the documented table.
    if (compare)
        return sim::PrintKindComparison(runsGiven ? runs : 500, threads);

    const std::vector<Case> cases = Cases();
    std::vector<sim::Summary> results(cases.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int k = 0; k < std::min<int>(threads, static_cast<int>(cases.size())); ++k)
        workers.emplace_back([&] {
            for (std::size_t i; (i = next++) < cases.size();)
                results[i] = sim::Measure(cases[i].listener, cases[i].questions, runs, 1, settings);
        });
    for (std::thread& worker : workers)
        worker.join();

    std::printf("%d runs per row; don't know %s\n\n", runs,
                settings.dontKnowAsOwnOutcome ? "as its own outcome" : "counted as wrong");
    std::printf("| limit | spread | lapse | listener | answers | estimate shown | median error, estimate | "
                "median error, highest heard | interval holds limit | median width |\n");
    std::printf("|---:|---:|---:|---|---:|---:|---:|---:|---:|---:|\n");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const sim::Summary& s = results[i];
        const double shown = 100.0 * s.reported / s.runs;
        if (c.hearsNothing) {
            std::printf("| hears nothing | | | %s | %d | %.1f %% | | | | |\n", Kind(c.listener).c_str(), c.questions,
                        shown);
            continue;
        }
        std::printf("| %.0f Hz | %.0f Hz | %.3g | %s | %d | %.1f %% | %.0f Hz | %.0f Hz | %.1f %% | %.0f Hz |\n",
                    c.listener.threshold, c.listener.spread, c.listener.lapse, Kind(c.listener).c_str(), c.questions,
                    shown, s.estimateError, s.highestError, s.reported > 0 ? 100.0 * s.covered / s.reported : 0.0,
                    s.width);
    }
    return 0;
}
