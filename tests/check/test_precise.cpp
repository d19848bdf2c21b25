// The precise check: what its method makes of answers, the frequencies it chooses (seeded runs
// pinned as fixtures), and how the run behaves in it: no manual frequencies, the output's limit
// kept, no limit shown without evidence of hearing, and the end by itself.

#include <algorithm>
#include <cmath>

#include "CheckHarness.h"
#include "check/PreciseSearch.h"
#include "tools/SimulatedListener.h"

namespace tavolen::testing {
namespace {

TEST(PreciseSearch, RightCountsBelowAndMissesAboveCloseInOnTheLimit)
{
    PreciseSearch search;
    // Heard every time at 11800 Hz, guessed wrong every time at 12200 Hz.
    for (int k = 0; k < 12; ++k) {
        search.Record(11800, k % 5 + 1, k % 5 + 1);
        search.Record(12200, k % 5 + 1, (k + 2) % 5 + 1);
    }
    const ThresholdFit estimate = search.Estimate();
    ASSERT_TRUE(estimate.Finite());
    EXPECT_GT(estimate.threshold, 11800);
    EXPECT_LT(estimate.threshold, 12200);
    EXPECT_GT(estimate.lower, 11000);
    EXPECT_LT(estimate.upper, 13000);
    EXPECT_LT(search.LimitBelow(11800), 0.1);
    EXPECT_GT(search.LimitBelow(12200), 0.9);
    // The next question goes where the limit is still in doubt.
    EXPECT_GT(search.NextFrequency(), 11000);
    EXPECT_LT(search.NextFrequency(), 13000);
}

TEST(PreciseSearch, AWrongCountBelowTheTruthSaysMoreWasHeardThanOneAbove)
{
    // Three tones sounded at 12000 Hz, ten times: answered "2" (two of them heard) or "4" (only
    // a guess can say more than sounded). Only the first tells that something was heard there.
    PreciseSearch fewer, more;
    for (int k = 0; k < 10; ++k) {
        fewer.Record(12000, 3, 2);
        more.Record(12000, 3, 4);
    }
    EXPECT_LT(fewer.LimitBelow(12000), more.LimitBelow(12000));
    // Ten "don't know" answers there say nothing was heard, more surely than ten wrong guesses.
    PreciseSearch unknown;
    for (int k = 0; k < 10; ++k)
        unknown.Record(12000, 3, 0);
    EXPECT_GT(unknown.LimitBelow(12000), 0.9);
}

TEST(PreciseSearch, ChoosesOnTenHertzStepsBelowTheHighestFrequency)
{
    PreciseSearch search;
    for (const int highest : {24000, 22049, 15999, 7000}) {
        SCOPED_TRACE(highest);
        search.SetHighestFrequency(highest);
        for (int q = 0; q < 6; ++q) {
            const int f = search.NextFrequency();
            EXPECT_EQ(f % 10, 0);
            EXPECT_GE(f, 20);
            EXPECT_LE(f, highest);
            // A listener who hears nothing: the choice keeps going down, never past the limit.
            search.Record(f, q % 5 + 1, 0);
        }
        search.Reset();
        EXPECT_EQ(search.answers().size(), 0u);
    }
}

TEST(PreciseSearch, ShowsNoLimitWithoutEvidenceOfHearing)
{
    // Guesses, as one who hears nothing gives them: as many right as chance gives, and "don't
    // know" throughout. Neither shows a limit.
    PreciseSearch guesses, dontKnow;
    for (int q = 0; q < 60; ++q) {
        const int tones = q % 5 + 1;
        guesses.Record(guesses.NextFrequency(), tones, (q * 3) % 5 + 1);
        dontKnow.Record(dontKnow.NextFrequency(), tones, 0);
    }
    EXPECT_FALSE(guesses.Estimate().Finite());
    EXPECT_FALSE(dontKnow.Estimate().Finite());
    EXPECT_TRUE(dontKnow.Estimate().fitted);
}

// Seeded simulated runs pin the method's choices and where it ends.
struct PreciseFixture {
    const char* name;
    sim::Listener listener;
    std::uint64_t seed;
    std::vector<int> firstFrequencies;
    std::size_t questions;  // until it ended
    double estimate, lower, upper;
};

std::ostream& operator<<(std::ostream& out, const PreciseFixture& f)
{
    return out << f.name;
}

class PreciseRun : public ::testing::TestWithParam<PreciseFixture> {};

TEST_P(PreciseRun, ChoosesTheSameFrequenciesAndEndsTheSame)
{
    const PreciseFixture& f = GetParam();
    const sim::SimulatedRun run = sim::Simulate(f.listener, kPreciseQuestions, f.seed, CheckKind::Precise);
    std::vector<int> first;
    for (std::size_t i = 0; i < f.firstFrequencies.size() && i < run.answers.size(); ++i)
        first.push_back(run.answers[i].frequency);
    EXPECT_EQ(first, f.firstFrequencies);
    EXPECT_EQ(run.answers.size(), f.questions);
    EXPECT_NEAR(run.estimate.threshold, f.estimate, 0.001);
    EXPECT_NEAR(run.estimate.lower, f.lower, 0.001);
    EXPECT_NEAR(run.estimate.upper, f.upper, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PreciseRun,
                         ::testing::Values(
                             // The first question, from the flat start, is the same for every listener.
                             PreciseFixture{"Guesses15000",
                                            {15000, 300, 0.025, false},
                                            1,
                                            {11220, 17010, 14530, 17920, 13610, 15600, 15080, 12710},
                                            70,
                                            14827.199,
                                            14650.546,
                                            15026.598},
                             // Narrow within 200 Hz each side after 51 questions.
                             PreciseFixture{"SaysDontKnow6000",
                                            {6000, 300, 0.025, true},
                                            2,
                                            {11220, 5310, 8210, 6540, 4790, 3280, 4420, 5430},
                                            51,
                                            5865.298,
                                            5678.864,
                                            6047.516}),
                         [](const auto& info) { return std::string(info.param.name); });

using PreciseCheckRun = CheckRunTest;

TEST_F(PreciseCheckRun, ANewKindStartsANewRunAndTheFrequencyCommandsDoNothing)
{
    Drive("check+ check+");
    owner.notices.clear();
    run->ChangeKind(CheckKind::Precise);
    EXPECT_EQ(run->kind(), CheckKind::Precise);
    EXPECT_EQ(run->questionsAsked(), 0);
    EXPECT_EQ(run->highest(), 0);
    ASSERT_FALSE(owner.notices.empty());
    EXPECT_EQ(owner.notices.back().kind, "over");
    const int chosen = run->frequency();
    Drive("+1k -1k +100 -100 +10 -10 8k 16k");
    EXPECT_EQ(run->frequency(), chosen);
    // Automatic change does not apply: after a right answer, with it off, the frequency is
    // the method's choice for the answers given.
    Drive("auto start");
    PreciseSearch same;
    same.Record(run->frequency(), run->toneCount(), run->toneCount());
    Drive("right");
    EXPECT_EQ(run->frequency(), same.NextFrequency());
    run->ChangeKind(CheckKind::Staircase);
    EXPECT_EQ(run->frequency(), 8000);
}

TEST_F(PreciseCheckRun, ANewKindAsksLeaveToDropQuestions)
{
    // Nothing asked yet: no leave needed; the same kind changes nothing.
    EXPECT_TRUE(run->ChangeKind(CheckKind::Precise));
    EXPECT_FALSE(run->ChangeKind(CheckKind::Precise));
    EXPECT_TRUE(owner.asked.empty());

    Drive("check+");
    owner.newKindAccepted = false;
    EXPECT_FALSE(run->ChangeKind(CheckKind::Staircase));
    EXPECT_EQ(run->kind(), CheckKind::Precise);
    EXPECT_EQ(run->questionsAsked(), 1);
    owner.newKindAccepted = true;
    bool changedWhileBusy = true;
    fake.duringPlay = [&] {
        changedWhileBusy = run->ChangeKind(CheckKind::Staircase);
        fake.duringPlay = nullptr;
    };
    Drive("start");
    EXPECT_FALSE(changedWhileBusy);
    EXPECT_TRUE(run->ChangeKind(CheckKind::Staircase));
    EXPECT_EQ(run->questionsAsked(), 0);
    EXPECT_EQ(owner.asked, (std::vector<std::string>{"newKind", "newKind"})) << "never asked of a busy run";
}

TEST_F(PreciseCheckRun, ChoosesBelowWhatTheOutputCarries)
{
    fake.outputRate = 16000;
    run->ChangeKind(CheckKind::Precise);
    journal.Clear();
    for (int q = 0; q < 8; ++q) {
        Drive("start");
        ASSERT_EQ(run->state(), RunState::AwaitingAnswer) << q;
        EXPECT_TRUE(OutputCarries(fake.outputRate, run->frequency())) << run->frequency();
        Drive("right");
    }
    EXPECT_EQ(std::count_if(journal.lines.begin(), journal.lines.end(),
                            [](const auto& l) { return l.starts_with("ReportCannotCarry"); }),
              0);
}

struct EndCounter : RecordingOwner {
    using RecordingOwner::RecordingOwner;
    std::vector<PreciseEnd> ends;
    void PreciseCheckEnded(PreciseEnd end) override { ends.push_back(end); }
};

class PreciseEnding : public ::testing::Test {
protected:
    PreciseEnding()
        : run(owner, WaveImage::Allocate(kTwoSecondCapacity), WaveImage::Allocate(kChimeCapacity),
              WaveImage::Allocate(kBuzzCapacity), fake.Make())
    {
        journal.run = &run;
        run.Initialise(9000);
        run.ChangeKind(CheckKind::Precise);
    }
    // Answers as a listener at `limit` who hears everything below it and says "don't know" above.
    void Ask(int limit)
    {
        run.StartCheck();
        ASSERT_EQ(run.state(), RunState::AwaitingAnswer);
        if (run.frequency() < limit)
            run.Answer(run.toneCount());
        else
            run.DontKnow();
    }
    Journal journal;
    EndCounter owner{journal};
    FakeServices fake{journal};
    CheckRun run;
};

TEST_F(PreciseEnding, EndsOnceTheIntervalIsNarrowAndStartDoesNothingThen)
{
    int asked = 0;
    while (run.preciseEnd() == PreciseEnd::NotYet && asked < kPreciseQuestions) {
        Ask(13000);
        ++asked;
    }
    ASSERT_EQ(run.preciseEnd(), PreciseEnd::Narrow);
    EXPECT_LT(asked, 40);
    EXPECT_EQ(owner.ends, std::vector<PreciseEnd>{PreciseEnd::Narrow});
    const ThresholdFit estimate = run.Estimate();
    ASSERT_TRUE(estimate.Finite());
    EXPECT_LT(estimate.threshold - estimate.lower, kPreciseHalfWidth);
    EXPECT_LT(estimate.upper - estimate.threshold, kPreciseHalfWidth);
    EXPECT_NEAR(estimate.threshold, 13000, 60);
    run.StartCheck();
    EXPECT_EQ(run.state(), RunState::Idle);
    EXPECT_EQ(run.questionsAsked(), asked);
    run.StartOver();
    EXPECT_EQ(run.preciseEnd(), PreciseEnd::NotYet);
    Ask(13000);
    EXPECT_EQ(run.questionsAsked(), 1);
}

TEST_F(PreciseEnding, AsksOnPastANarrowIntervalWhenToldTo)
{
    run.SetPreciseEndsWhenNarrow(false);
    for (int q = 0; q < kPreciseQuestions; ++q)
        Ask(13000);
    EXPECT_TRUE(NarrowEnough(run.Estimate()));
    EXPECT_EQ(owner.ends, std::vector<PreciseEnd>{PreciseEnd::AllQuestions});
}

TEST_F(PreciseEnding, EndsAfterAllItsQuestionsWhenNothingIsHeard)
{
    for (int q = 0; q < kPreciseQuestions; ++q)
        Ask(0);
    EXPECT_EQ(run.preciseEnd(), PreciseEnd::AllQuestions);
    EXPECT_EQ(owner.ends, std::vector<PreciseEnd>{PreciseEnd::AllQuestions});
    EXPECT_FALSE(run.Estimate().Finite());
}

TEST(PreciseAgainstStaircase, FindsALowLimitTheStaircaseCannotReach)
{
    // Few runs, a wide margin: the table in the documentation has the figures.
    const sim::Listener listener{5000, 300, 0.025, false};
    const sim::KindSummary precise = sim::CompareKind(listener, CheckKind::Precise, 8, 500);
    const sim::KindSummary staircase = sim::CompareKind(listener, CheckKind::Staircase, 8, 500);
    EXPECT_LT(precise.at100.error, 150);
    EXPECT_GE(precise.at100.covered, 7);
    EXPECT_LT(precise.atEnd.error, 150);
    EXPECT_GE(precise.atEnd.covered, 7);
    // The staircase ends its 100 questions far above the limit: hardly any of its runs can hold it.
    EXPECT_LE(staircase.at100.covered, 2);
}

}  // namespace
}  // namespace tavolen::testing
