// The run keeps the estimate of its limit: refitted from every answer, already including the one
// the owner is told of, untouched by manual frequency changes, gone with a new run.

#include "CheckHarness.h"
#include "check/ThresholdFit.h"

namespace tavolen::testing {
namespace {

bool SameFit(const ThresholdFit& a, const ThresholdFit& b)
{
    return a.fitted == b.fitted && a.heard == b.heard && a.threshold == b.threshold && a.spread == b.spread &&
           a.lower == b.lower && a.upper == b.upper && a.lowerInside == b.lowerInside && a.upperInside == b.upperInside;
}

TEST_F(CheckRunTest, TheEstimateIsFittedToEveryAnswerAndGoesWithThem)
{
    EXPECT_FALSE(run->Estimate().fitted);
    ThresholdFit estimateWhenScored;
    owner.onScored = [&] { estimateWhenScored = run->Estimate(); };
    // Right up to 16 kHz and wrong above it, with a "don't know" among them: the interval closes.
    for (int q = 0; q < 30; ++q) {
        Drive(run->frequency() < 16000 ? "check+" : q % 3 ? "check-" : "start dontknow");
        const ThresholdFit expected = FitThreshold(run->answers());
        ASSERT_TRUE(SameFit(run->Estimate(), expected)) << "after answer " << q + 1;
        ASSERT_TRUE(SameFit(estimateWhenScored, expected)) << "the owner told of the answer sees it";
    }
    EXPECT_TRUE(run->Estimate().Finite());

    const ThresholdFit kept = run->Estimate();
    Drive("+1k 8k auto -100");
    EXPECT_TRUE(SameFit(run->Estimate(), kept));

    for (const char* newRun : {"over", "ear:left"}) {
        Drive("check+ check-");
        Drive(newRun);
        EXPECT_FALSE(run->Estimate().fitted) << newRun;
    }
}

}  // namespace
}  // namespace tavolen::testing
