// The threshold estimate: where the interval is finite and where it is not, that it finds a known
// limit from answers that follow the model, and how "don't know" answers enter it.

#include <cmath>
#include <vector>

#include "CheckHarness.h"
#include "check/ThresholdFit.h"

namespace tavolen::testing {
namespace {

using enum AnswerKind;

// `n` answers at each frequency, as many right as the model's chance for threshold t and spread
// s gives (rounded): a run that says exactly what the model says.
AnswerList ModelAnswers(double t, double s, int from, int to, int step, int n, AnswerKind miss = Wrong)
{
    AnswerList answers;
    for (int f = from; f <= to; f += step) {
        const double heard = 1.0 / (1.0 + std::exp((f - t) / s));
        const double floor = miss == DontKnow ? 0.0 : 0.2;
        const double right = floor + (1.0 - floor) * 0.975 * heard;
        const int rights = static_cast<int>(std::lround(right * n));
        for (int k = 0; k < n; ++k)
            answers.push_back({f, k < rights ? Right : miss});
    }
    return answers;
}

AnswerList Repeated(int f, AnswerKind kind, int n)
{
    return AnswerList(static_cast<std::size_t>(n), AnsweredQuestion{f, kind});
}

TEST(ThresholdFit, FindsTheModelsThresholdInsideAFiniteInterval)
{
    for (const double t : {9000.0, 14000.0, 19500.0}) {
        for (const AnswerKind miss : {Wrong, DontKnow}) {
            SCOPED_TRACE(::testing::Message() << t << " Hz, misses " << (miss == Wrong ? "wrong" : "don't know"));
            const ThresholdFit fit = FitThreshold(ModelAnswers(t, 400, int(t) - 2000, int(t) + 2000, 100, 10, miss));
            ASSERT_TRUE(fit.Finite());
            EXPECT_NEAR(fit.threshold, t, 40);
            EXPECT_NEAR(fit.spread, 400, 80);
            EXPECT_LT(fit.lower, t);
            EXPECT_GT(fit.upper, t);
            EXPECT_LT(fit.upper - fit.lower, 600);
        }
    }
}

TEST(ThresholdFit, AnIntervalOpenAtEitherEndIsNotFinite)
{
    EXPECT_FALSE(FitThreshold({}).fitted);
    EXPECT_EQ(FitThreshold({}).WhyWithheld(), Withheld::NothingFitted);
    // Everything right up to the top: the limit may lie above what can be asked.
    AnswerList allRight;
    for (int f = 8000; f <= 24000; f += 2000)
        allRight.push_back({f, Right});
    const ThresholdFit high = FitThreshold(allRight);
    EXPECT_TRUE(high.fitted);
    EXPECT_FALSE(high.upperInside);
    EXPECT_FALSE(high.Finite());
    EXPECT_EQ(high.WhyWithheld(), Withheld::IntervalOpen);
    // Nothing heard anywhere: a fifth right by guessing says nothing about where the limit is.
    AnswerList guessed;
    for (int f = 1000; f <= 8000; f += 1000) {
        const AnswerList at = ModelAnswers(0, 400, f, f, 1, 10);
        guessed.insert(guessed.end(), at.begin(), at.end());
    }
    const ThresholdFit low = FitThreshold(guessed);
    EXPECT_FALSE(low.lowerInside);
    EXPECT_FALSE(low.Finite());
    EXPECT_EQ(low.WhyWithheld(), Withheld::NotHeard) << "no evidence of hearing comes before the open end";
    // One lucky guess far above a clear limit does not carry the estimate with it.
    AnswerList lucky = ModelAnswers(12000, 300, 10000, 14000, 250, 8);
    lucky.push_back({20000, Right});
    const ThresholdFit withGuess = FitThreshold(lucky);
    ASSERT_TRUE(withGuess.Finite());
    EXPECT_EQ(withGuess.WhyWithheld(), Withheld::No);
    EXPECT_LT(withGuess.upper, 13000);
}

// The words the history keeps the reasons in read back as the same reasons; a word this program
// does not know (a later version's) is no reason.
TEST(ThresholdFit, ReasonsForNoEstimateReadBackFromTheirWords)
{
    for (const Withheld why : {Withheld::NothingFitted, Withheld::NotHeard, Withheld::IntervalOpen}) {
        const auto word = WithheldWord(why);
        ASSERT_TRUE(word);
        EXPECT_EQ(WithheldFromWord(*word), why) << *word;
    }
    EXPECT_FALSE(WithheldWord(Withheld::No));
    EXPECT_FALSE(WithheldFromWord("too_loud"));
    EXPECT_FALSE(WithheldFromWord(""));
}

// Without "don't know" answers the model is the plain one; with them a listener who says it when
// nothing is heard is not taken for one who guesses.
TEST(ThresholdFit, DontKnowCountsAsItsOwnOutcome)
{
    FitSettings plain;
    plain.dontKnowAsOwnOutcome = false;
    const AnswerList guesses = ModelAnswers(15000, 300, 13000, 17000, 200, 10);
    const ThresholdFit own = FitThreshold(guesses);
    const ThresholdFit asWrong = FitThreshold(guesses, plain);
    EXPECT_EQ(own.threshold, asWrong.threshold);
    EXPECT_EQ(own.lower, asWrong.lower);
    EXPECT_EQ(own.upper, asWrong.upper);

    // Every miss a "don't know": read as wrong counts under a guessing floor, the limit would be
    // pulled down; as its own outcome it is found where it is.
    const AnswerList honest = ModelAnswers(15000, 300, 13000, 17000, 200, 10, DontKnow);
    EXPECT_NEAR(FitThreshold(honest).threshold, 15000, 40);
    EXPECT_LT(FitThreshold(honest, plain).threshold, 15000 - 60);
}

// Wrong counts and "don't know" in one run: a wrong count is one of the guesses that went wrong,
// so it stands for 1 / (1 - g) guesses when the share answered "don't know" is weighed.
TEST(ThresholdFit, TheDontKnowShareCountsEachWrongAsTheGuessesItStandsFor)
{
    AnswerList answers = Repeated(10000, Right, 10);
    for (const auto& [kind, n] : {std::pair{Right, 4}, {Wrong, 8}, {DontKnow, 10}}) {
        const AnswerList more = Repeated(16000, kind, n);
        answers.insert(answers.end(), more.begin(), more.end());
    }
    const ThresholdFit fit = FitThreshold(answers);
    ASSERT_TRUE(fit.fitted);
    // 8 wrong counts stand for 10 guesses beside 10 "don't know": half the unheard questions.
    const double floor = 0.2 * (1 - 0.5);
    double direct = 0;
    for (const AnsweredQuestion& a : answers) {
        const double right = floor + (1 - floor) * 0.975 / (1 + std::exp((a.frequency - fit.threshold) / fit.spread));
        direct += std::log(a.kind == Right ? right : 1 - right);
    }
    EXPECT_NEAR(fit.logLikelihood, direct, 1e-6);
}

TEST(ThresholdFit, ManyAnswersAtOneFrequencyStayFiniteAndSafe)
{
    // Hundreds of answers multiply to far below the smallest double; the fit must not lose them.
    AnswerList answers = Repeated(12000, Right, 400);
    const AnswerList above = Repeated(16000, DontKnow, 400);
    answers.insert(answers.end(), above.begin(), above.end());
    const ThresholdFit fit = FitThreshold(answers);
    ASSERT_TRUE(fit.Finite());
    EXPECT_GT(fit.lower, 12000);
    EXPECT_LT(fit.upper, 16000);
    EXPECT_TRUE(std::isfinite(fit.logLikelihood));
}

}  // namespace
}  // namespace tavolen::testing
