#pragma once
// A listener with a known hearing answering the real check run, to show what the run's figures
// and the threshold estimate make of it. Everything is seeded: a seed gives the same run on every
// machine (the run's own draws and the listener's come from separate fixed generators).

#include <cstdint>
#include <vector>

#include "check/Answers.h"
#include "check/CheckRun.h"
#include "check/ThresholdFit.h"

namespace tavolen::sim {

struct Listener {
    double threshold;   // Hz: heard half the time
    double spread;      // Hz: s of the logistic, 1 / (1 + exp((f - threshold) / spread))
    double lapse;       // chance of missing tones that would have been heard
    bool saysDontKnow;  // when nothing was heard: "don't know" instead of a guess among 1..5
    // For one who guesses: the share of unheard questions answered "don't know" all the same.
    double dontKnowShare = 0;
};

// Hears no tone at any frequency the run can ask: every answer a guess or "don't know".
inline Listener HearsNothing(bool saysDontKnow)
{
    return {0, 1, 0, saysDontKnow};
}

struct SimulatedRun {
    AnswerList answers;
    int highest = 0;        // the run's highest frequency answered right
    ThresholdFit estimate;  // the run's estimate after its last answer
};

// `questions` questions from the run's start (the staircase at 8000 Hz, automatic change on). A
// precise check that ends by itself gives fewer.
SimulatedRun Simulate(const Listener& listener, int questions, std::uint64_t seed,
                      CheckKind kind = CheckKind::Staircase);

// How the estimate and the highest frequency heard fare over many runs (seeds firstSeed,
// firstSeed + 1, ...).
struct Summary {
    int runs = 0;
    int reported = 0;          // runs whose interval was finite, so that the estimate was shown
    int covered = 0;           // reported runs whose interval holds the true threshold
    double estimateError = 0;  // median |estimate - threshold| over the reported runs, Hz
    double highestError = 0;   // median |highest heard - threshold| over all runs, Hz
    double width = 0;          // median width of the interval over the reported runs, Hz
};

Summary Measure(const Listener& listener, int questions, int runs, std::uint64_t firstSeed,
                const FitSettings& settings = {});

// One run of a kind of check, asked all its 100 questions: the estimate after 40 answers, where
// the program ends the run (once the interval lies within 200 Hz each side of the estimate, or
// after the last question; the staircase never ends early) and after all 100.
struct KindRun {
    int narrowAt = 0;  // the answer after which the interval first lay within 200 Hz; 0: never
    ThresholdFit at40, atEnd, at100;
};

// Runs seeds firstSeed, firstSeed + 1, ...
std::vector<KindRun> RunKind(const Listener& listener, CheckKind kind, int runs, std::uint64_t firstSeed);

// What the runs of one kind make of the listener's limit at one point of the run: how many runs
// show an estimate there, how many of those hold the limit, and their median error.
struct Standing {
    int shown = 0, covered = 0;
    double error = 0;  // median |estimate - limit| over the runs showing one, Hz; NaN if none does
};

struct KindSummary {
    int runs = 0;
    int reachedNarrow = 0;
    double questionsToNarrow = 0;  // median; infinite when fewer than half the runs got there
    Standing at40, atEnd, at100;
};

KindSummary Summarize(const Listener& listener, const std::vector<KindRun>& runs);

inline KindSummary CompareKind(const Listener& listener, CheckKind kind, int runs, std::uint64_t firstSeed)
{
    return Summarize(listener, RunKind(listener, kind, runs, firstSeed));
}

}  // namespace tavolen::sim
