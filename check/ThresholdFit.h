#pragma once
// The listener's limit estimated from every answer of a run, with its uncertainty.
//
// The chance of a right answer at frequency f is modelled as
//     P(right | f) = g + (1 - g - lapse) * psi(f),   psi(f) = 1 / (1 + exp((f - t) / s))
// psi is the chance that the tones are heard; g the chance of a right count without hearing them
// (a guess among five), lapse the chance of a wrong answer although the tones were audible. t,
// the frequency heard half the time, is the estimate; s, the spread, is fitted alongside and
// profiled out. Both are found by maximum likelihood; the 95 % interval of t holds the values
// whose best log-likelihood (over s) lies within 1.92 (half the 95 % point of chi-square with
// one degree of freedom) of the maximum.
//
// A "don't know" says more than a wrong count: the tones were not heard. When the run has some,
// a listener who says it instead of guessing guesses less often, so g is lowered to
// g * (1 - share of unheard questions answered "don't know"), the share estimated from the run
// (each wrong count stands for 1 / (1 - g) guesses). Without "don't know" answers this is the
// model above unchanged.

#include <span>

#include "check/Answers.h"
#include "check/FrequencyRange.h"

namespace tavolen {

struct FitSettings {
    double guess = 0.2;
    double lapse = 0.02;
    double lowestThreshold = kLowestFrequency;  // the range t is searched in, Hz
    double highestThreshold = kHighestFrequency;
    double narrowestSpread = 150.0;  // the range s is searched in, Hz
    double widestSpread = 3000.0;
    bool dontKnowAsOwnOutcome = true;  // false: a "don't know" is a wrong count like any other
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

    // Worth showing: the tones were heard and the interval is finite at both ends. This is the
    // whole rule; every window, the history and the simulation ask it.
    bool Finite() const { return fitted && heard && lowerInside && upperInside; }
};

ThresholdFit FitThreshold(std::span<const AnsweredQuestion> answers, const FitSettings& settings = {});

}  // namespace tavolen
