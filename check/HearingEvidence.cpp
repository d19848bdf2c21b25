/*
 * Scores a run's answers under pure guessing and tests a fitted log-likelihood against that score;
 * the whole-run check takes its verdict from the threshold fit.
 */
#include "check/HearingEvidence.h"

#include <algorithm>
#include <cmath>

#include "check/ThresholdFit.h"

namespace tavolen {

double GuessingLogLikelihood(std::span<const AnsweredQuestion> answers, double guess)
{
    if (answers.empty())
        return 0.0;
    const auto count = [&](AnswerKind kind) {
        return static_cast<double>(
            std::count_if(answers.begin(), answers.end(), [kind](const auto& a) { return a.kind == kind; }));
    };
    const double all = static_cast<double>(answers.size());
    const double right = count(AnswerKind::Right);
    // Of 10 answers with 2 "don't know", a guess of 0.2 gives 0.2 * 8 / 10 = 0.16.
    const double rate = guess * (all - count(AnswerKind::DontKnow)) / all;
    double logLikelihood = 0.0;
    // When every answer is "don't know" the rate is 0, and 0 * log(0) would be NaN.
    if (right > 0)
        logLikelihood += right * std::log(rate);
    if (all - right > 0)
        logLikelihood += (all - right) * std::log1p(-rate);
    return logLikelihood;
}

bool ShowsHearing(double fittedLogLikelihood, double guessingLogLikelihood)
{
    return fittedLogLikelihood - guessingLogLikelihood > kHearingEvidence;
}

bool HearingShown(std::span<const AnsweredQuestion> answers)
{
    return FitThreshold(answers).heard;
}

}  // namespace tavolen
