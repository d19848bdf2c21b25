// A simulated listener with a known limit answers the real check run. Seeded runs are kept as
// fixtures (answers, highest heard, estimate and interval), and over 200 runs the estimate must
// find the limit better than the highest frequency heard, its interval holding it in at least
// 85 % of them, for a listener who guesses and for one who says "don't know"; a listener who
// hears nothing is almost never shown a limit.

#include "CheckHarness.h"
#include "check/ThresholdFit.h"
#include "tools/SimulatedListener.h"

namespace tavolen::testing {
namespace {

struct FixtureRun {
    const char* name;
    sim::Listener listener;
    int questions;
    std::uint64_t seed;
    int rights;
    int highest;
    int lastFrequency;
    double estimate, lower, upper;
};

std::ostream& operator<<(std::ostream& out, const FixtureRun& r)
{
    return out << r.name;
}

class SeededRun : public ::testing::TestWithParam<FixtureRun> {};

TEST_P(SeededRun, GivesTheSameAnswersAndEstimate)
{
    const FixtureRun& r = GetParam();
    const sim::SimulatedRun run = sim::Simulate(r.listener, r.questions, r.seed);
    ASSERT_EQ(run.answers.size(), static_cast<std::size_t>(r.questions));
    EXPECT_EQ(std::count_if(run.answers.begin(), run.answers.end(),
                            [](const auto& a) { return a.kind == AnswerKind::Right; }),
              r.rights);
    EXPECT_EQ(run.highest, r.highest);
    EXPECT_EQ(run.answers.back().frequency, r.lastFrequency);
    const ThresholdFit fit = FitThreshold(run.answers);
    ASSERT_TRUE(fit.Finite());
    EXPECT_NEAR(fit.threshold, r.estimate, 0.01);
    EXPECT_NEAR(fit.lower, r.lower, 0.01);
    EXPECT_NEAR(fit.upper, r.upper, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, SeededRun,
    ::testing::Values(
        // The interval holds the true limit: 17000 Hz.
        FixtureRun{
            "Guesses17000", {17000, 300, 0.025, false}, 40, 1, 20, 17130, 17080, 17011.685, 13490.900, 17315.099},
        FixtureRun{
            "SaysDontKnow17000", {17000, 300, 0.025, true}, 40, 2, 26, 16850, 16850, 17078.640, 15778.222, 21354.813},
        // Highest heard 270 Hz above the limit; the estimate 430 Hz below it, its interval holding it.
        FixtureRun{"Guesses12000", {12000, 300, 0.025, false}, 80, 3, 35, 12270, 12130, 11568.107, 7465.030, 12126.190},
        FixtureRun{
            "SaysDontKnow19500", {19500, 300, 0.025, true}, 20, 4, 8, 20000, 20040, 19729.490, 16817.600, 20069.438}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimulatedListener, EstimateBeatsHighestHeardAndItsIntervalHoldsTheLimit)
{
    for (const bool saysDontKnow : {false, true}) {
        SCOPED_TRACE(saysDontKnow ? "says don't know" : "guesses");
        const sim::Summary s = sim::Measure({17000, 300, 0.025, saysDontKnow}, 80, 200, 1000);
        EXPECT_LT(s.estimateError, s.highestError);
        // Runs whose interval was not finite count as misses.
        EXPECT_GE(s.covered, 170) << "of " << s.runs << ", " << s.reported << " shown";
    }
}

TEST(SimulatedListener, OneWhoHearsNothingIsAlmostNeverShownALimit)
{
    for (const int questions : {20, 40, 80, 200}) {
        for (const bool saysDontKnow : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << questions << " answers, " << (saysDontKnow ? "says don't know" : "guesses"));
            const sim::Summary s = sim::Measure(sim::HearsNothing(saysDontKnow), questions, 200, 1000);
            // Under 1 % in the long run; 3 % leaves room for the luck of 200 runs.
            EXPECT_LE(s.reported, 6);
        }
    }
}

}  // namespace
}  // namespace tavolen::testing
