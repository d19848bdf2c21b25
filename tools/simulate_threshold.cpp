// Prints how well the threshold estimate and the highest frequency heard find a simulated
// listener's limit: for several thresholds and run lengths, over many seeded runs, the median
// absolute error of each (the estimate's over the runs that showed one) and how often the 95 %
// interval holds the true threshold (a run that showed none counting as a miss).
//
// With --compare it prints instead the staircase and the precise check side by side (see
// CompareKinds.h), on at most six threads.
//
// Usage: tavolen_simulate [--runs N] [--spread HZ] [--dont-know-as-wrong] | --compare [--runs N] [--threads N]

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/CompareKinds.h"
#include "tools/SimulatedListener.h"

int main(int argc, char** argv)
{
    using namespace tavolen;
    int runs = 1000;
    bool runsGiven = false;
    double spread = 300.0;
    bool compare = false;
    int threads = 6;
    FitSettings settings;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
            runsGiven = true;
        } else if (std::strcmp(argv[i], "--compare") == 0)
            compare = true;
        else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc)
            threads = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--spread") == 0 && i + 1 < argc)
            spread = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--dont-know-as-wrong") == 0)
            settings.dontKnowAsOwnOutcome = false;
        else {
            std::fprintf(stderr,
                         "usage: %s [--runs N] [--spread HZ] [--dont-know-as-wrong] | --compare [--runs N] [--threads N]\n",
                         argv[0]);
            return 2;
        }
    }
    if (runs <= 0 || spread <= 0 || threads <= 0) {
        std::fprintf(stderr, "%s: --runs, --spread and --threads must be positive\n", argv[0]);
        return 2;
    }
    // A precise run costs about a second: fewer runs by default.
    if (compare)
        return sim::PrintKindComparison(runsGiven ? runs : 200, threads);

    // The lapse is the chance of missing audible tones; for a guessing listener it makes the
    // model's 2 % of wrong answers at low frequencies (0.025 * (1 - 1/5) = 0.02).
    std::printf("%d runs per row; listener spread %.0f Hz, lapse 0.025; don't know %s\n\n", runs, spread,
                settings.dontKnowAsOwnOutcome ? "as its own outcome" : "counted as wrong");
    std::printf("| threshold | answers | listener | estimate shown | median error, estimate | "
                "median error, highest heard | interval holds threshold |\n");
    std::printf("|---:|---:|---|---:|---:|---:|---:|\n");
    for (const double threshold : {10000.0, 14000.0, 17000.0, 19500.0}) {
        for (const int questions : {20, 40, 80}) {
            for (const bool saysDontKnow : {false, true}) {
                const sim::Listener listener{threshold, spread, 0.025, saysDontKnow};
                const sim::Summary s = sim::Measure(listener, questions, runs, 1, settings);
                std::printf("| %.0f Hz | %d | %s | %.0f %% | %.0f Hz | %.0f Hz | %.1f %% |\n", threshold, questions,
                            saysDontKnow ? "says don't know" : "guesses", 100.0 * s.reported / s.runs,
                            s.estimateError, s.highestError, 100.0 * s.covered / s.runs);
            }
        }
    }
    return 0;
}
