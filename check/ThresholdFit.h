#pragma once
// The listener's limit estimated from every answer of a run, with its uncertainty.
//
// The chance of a right answer at frequency f is modelled as
//     P(right | f) = g' + (1 - g') * (1 - lapse) * psi(f),   psi(f) = 1 / (1 + exp((f - t) / s))
// psi is the chance that the tones are heard, lapse the chance of missing them although they
// were audible, and g' the chance of a right count without hearing them: a guess among five,
// g = 1/5, lowered when the run has "don't know" answers (below). t, the frequency heard half the
// time, is the estimate; s, the spread, is fitted alongside in 150-3000 Hz and profiled out. Both
// are found by maximum likelihood, over every peak of the likelihood.
//
// The interval holds the values of t whose best log-likelihood (over s) lies within 4.0 of the
// maximum. The textbook 1.92 (half the 95 % point of chi-square with one degree of freedom)
// assumes answers spread over the listener's curve; the check instead asks most questions in a
// band a few hundred hertz wide, which a steep curve and a shallow one explain alike, and there
// 1.92 held the limit of a listener with a spread of 1000-2000 Hz in only half the runs. The cut
// of 4.0 was set by simulation so that the interval holds the limit in at least 90 % of runs for
// spreads of 50-2000 Hz, lapses of 0-0.1 and either kind of listener.
//
// A "don't know" says more than a wrong count: the tones were not heard. When the run has some,
// a listener who says it instead of guessing guesses less often, so g' = g * (1 - share of
// unheard questions answered "don't know"), the share estimated from the run (each wrong count
// stands for 1 / (1 - g) guesses). Without "don't know" answers g' = g.

#include <optional>
#include <span>
#include <string_view>

#include "check/Answers.h"
#include "check/FrequencyRange.h"

namespace tavolen {

// How far below its maximum the profile log-likelihood of a threshold inside the interval lies at
// most (see above).
inline constexpr double kIntervalCut = 4.0;

struct FitSettings {
    double guess = 0.2;
    double lapse = 0.025;                       // the chance of missing audible tones
    double lowestThreshold = kLowestFrequency;  // the range t is searched in, Hz
    double highestThreshold = kHighestFrequency;
    double narrowestSpread = 150.0;  // the range s is searched in, Hz
    double widestSpread = 3000.0;
    bool dontKnowAsOwnOutcome = true;  // false: a "don't know" is a wrong count like any other
};

// Why a fit is not worth showing.
enum class Withheld {
    No,             // it is shown
    NothingFitted,  // no answers yet
    NotHeard,       // the answers do not show that the tones were heard
    IntervalOpen,   // the interval reaches an end of the searched range
};

struct ThresholdFit {
    bool fitted = false;  // false when there was nothing to fit
    double threshold = 0;
    double spread = 0;
    double lower = 0;  // the interval; an open end stays at the searched range's bound
    double upper = 0;
    bool lowerInside = false;  // the end lies inside the searched range
    bool upperInside = false;
    bool heard = false;  // the answers show that the tones were heard (check/HearingEvidence.h)
    double logLikelihood = 0;

    // Worth showing: the tones were heard and the interval is finite at both ends, or else why
    // not. This is the whole rule; every window, the history and the simulation ask it.
    Withheld WhyWithheld() const
    {
        if (!fitted)
            return Withheld::NothingFitted;
        if (!heard)
            return Withheld::NotHeard;
        if (!lowerInside || !upperInside)
            return Withheld::IntervalOpen;
        return Withheld::No;
    }
    bool Finite() const { return WhyWithheld() == Withheld::No; }
};

// The reason as the history keeps it ("not_heard", ...); nothing for Withheld::No, and back.
std::optional<std::string_view> WithheldWord(Withheld why);
std::optional<Withheld> WithheldFromWord(std::string_view word);

ThresholdFit FitThreshold(std::span<const AnsweredQuestion> answers, const FitSettings& settings = {});

}  // namespace tavolen
