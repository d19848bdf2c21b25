#pragma once
// Whether a run's answers show that its tones were heard at all.
//
// The question is a likelihood-ratio test of "nothing was heard at any frequency asked", under
// which every answer is right at the guessing rate alone, against the fitted listener of
// check/ThresholdFit.h. A run passes when the fit explains its answers better than guessing by
// more than kHearingEvidence in log-likelihood (a likelihood ratio above e^6, about 400). The
// threshold is not defined when nothing is heard, so the ratio does not follow the textbook
// chi-square; the level was set by simulation instead: a listener who hears nothing and guesses
// passes in at most 1 % of runs of 10 to 200 answers.
//
// A "don't know" is never right, so under guessing alone the rate of right answers is the guess
// among five times the share of answers that were not "don't know".

#include <span>

#include "check/Answers.h"

namespace tavolen {

inline constexpr double kHearingEvidence = 6.0;

// The log-likelihood of the answers when every one is right at the guessing rate alone.
double GuessingLogLikelihood(std::span<const AnsweredQuestion> answers, double guess = 0.2);

// The test itself, given the fit's best log-likelihood for the same answers.
bool ShowsHearing(double fittedLogLikelihood, double guessingLogLikelihood);

// Fits the answers and tests them: the rule for any way of choosing the questions.
bool HearingShown(std::span<const AnsweredQuestion> answers);

}  // namespace tavolen
