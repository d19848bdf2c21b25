#pragma once
// What the history keeps: runs and the questions answered in them. Times are UTC ISO 8601 text
// with milliseconds ("2026-12-20T08:03:05.123Z"); absent facts are empty optionals.

#include <cstdint>
#include <optional>
#include <string>

namespace tavolen::history {

// What is known about a run when it starts and does not change during it.
struct RunSetting {
    std::string programVersion;
    std::optional<std::string> outputName;   // the sound output, as the playback layer names it
    std::optional<std::int64_t> outputRate;  // its sample rate in Hz
    std::int64_t volume = 0;                 // volume amplitude, 0..30000
    std::optional<std::string> ear;          // "left", "right" or "both" where the check knows it
    std::optional<std::string> kind;         // the kind of check, "staircase" or "precise"
};

// The run's figures as they stand after an answer.
struct RunFigures {
    std::int64_t highest = 0;        // highest frequency answered correctly, Hz; 0 for none
    std::int64_t rateTrials = 0;     // the rate of right answers as shown: questions counted...
    std::int64_t rateCorrect = 0;    // ...and the right ones among them
    std::optional<double> estimate;  // estimated hearing limit and its interval, Hz
    std::optional<double> estimateLow;
    std::optional<double> estimateHigh;
    // Without an estimate: why none is shown, as check/ThresholdFit.h words it ("not_heard", ...);
    // unknown for runs kept before the history kept it.
    std::optional<std::string> noEstimate;
};

// The answer given for "don't know".
constexpr int kDontKnow = 0;

struct AnsweredQuestion {
    std::int64_t number = 0;  // 1 for the run's first question
    std::string answeredAt;
    std::int64_t frequency = 0;  // Hz
    std::int64_t tones = 0;      // how many sounded, 1..5
    std::string pattern;         // the five slots in order, "X" sounding and "_" quiet
    std::int64_t answer = 0;     // 1..5, or kDontKnow
    bool right = false;
};

struct RunSummary {
    std::int64_t id = 0;
    std::string started;
    std::string ended;  // the time of its latest answer
    RunSetting setting;
    RunFigures figures;
    std::int64_t answers = 0;
};

}  // namespace tavolen::history
