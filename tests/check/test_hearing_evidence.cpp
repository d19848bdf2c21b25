// The evidence of hearing: answers at the guessing rate alone never show an estimate, a listener
// who hears the low tones does, and "don't know" answers lower the guessing rate they are
// measured against.

#include <cmath>

#include "CheckHarness.h"
#include "check/HearingEvidence.h"
#include "check/ThresholdFit.h"

namespace tavolen::testing {
namespace {

using enum AnswerKind;

// Every fifth answer right, the rest `miss`, spread over a descending band as a staircase asks.
AnswerList AtGuessingRate(int n, AnswerKind miss = Wrong)
{
    AnswerList answers;
    for (int k = 0; k < n; ++k)
        answers.push_back({8000 - 37 * k, k % 5 == 2 ? Right : miss});
    return answers;
}

TEST(HearingEvidence, TheGuessingLikelihoodCountsDontKnowAsNeverRight)
{
    EXPECT_EQ(GuessingLogLikelihood({}), 0.0);
    const AnswerList guessed = AtGuessingRate(20);
    EXPECT_NEAR(GuessingLogLikelihood(guessed), 4 * std::log(0.2) + 16 * std::log(0.8), 1e-12);
    // Half the answers "don't know": the other half are guesses, right at a fifth.
    AnswerList half{{9000, Right}, {9000, Wrong}, {9000, DontKnow}, {9000, DontKnow}};
    EXPECT_NEAR(GuessingLogLikelihood(half), std::log(0.1) + 3 * std::log(0.9), 1e-12);
    // Nothing but "don't know": certain under guessing alone, and nothing to show.
    const AnswerList silent(30, AnsweredQuestion{9000, DontKnow});
    EXPECT_EQ(GuessingLogLikelihood(silent), 0.0);
    EXPECT_FALSE(HearingShown(silent));
}

TEST(HearingEvidence, RightAnswersAtTheGuessingRateShowNoHearing)
{
    for (const int n : {10, 40, 200}) {
        const AnswerList guessed = AtGuessingRate(n);
        const ThresholdFit fit = FitThreshold(guessed);
        EXPECT_TRUE(fit.fitted);
        EXPECT_FALSE(fit.heard) << n;
        EXPECT_FALSE(fit.Finite()) << n;
        EXPECT_FALSE(HearingShown(guessed)) << n;
    }
}

TEST(HearingEvidence, ALimitHeardBelowAndMissedAboveIsShown)
{
    // Eight answers right up to 12000 Hz and wrong above, twice over: a clear limit.
    AnswerList answers;
    for (int round = 0; round < 2; ++round)
        for (int f = 10000; f <= 14000; f += 500)
            answers.push_back({f, f <= 12000 ? Right : Wrong});
    const ThresholdFit fit = FitThreshold(answers);
    EXPECT_TRUE(fit.heard);
    EXPECT_TRUE(fit.Finite());
    EXPECT_TRUE(HearingShown(answers));
    EXPECT_TRUE(ShowsHearing(fit.logLikelihood, GuessingLogLikelihood(answers)));
}

}  // namespace
}  // namespace tavolen::testing
