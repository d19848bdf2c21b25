// A sound the listener must hear that could not be played: the owner is told, the question does
// not count and no answer is asked for; verdict sounds that fail change nothing. Once the output
// is back the rules run as before.

#include <algorithm>

#include "CheckHarness.h"

namespace tavolen::testing {
namespace {

using enum RunState;

struct NoSoundCase {
    const char* name;
    const char* before;   // played normally
    const char* failing;  // the block whose plays fail
    PlayOutcome outcome;
    const char* during;  // played while that block fails
    Fields expected;
    int reports;  // ReportNoSound requests during `during`
};

std::ostream& operator<<(std::ostream& out, const NoSoundCase& c)
{
    return out << c.name << ": \"" << c.before << "\", then with " << c.failing << " failing \"" << c.during << "\"";
}

class NoSound : public CheckRunTest, public ::testing::WithParamInterface<NoSoundCase> {};

TEST_P(NoSound, CountsNothingAndAsksNoAnswer)
{
    const NoSoundCase& c = GetParam();
    Drive(c.before);
    fake.outcomes[c.failing] = c.outcome;
    journal.Clear();
    Drive(c.during);
    EXPECT_EQ(FieldsOf(*run), c.expected);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "ReportNoSound"), c.reports);
    if (std::string_view(c.failing) == "sequence") {
        EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "EnableAnswerButtons"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoSound,
    ::testing::Values(
        NoSoundCase{"FirstQuestion", "", "sequence", PlayOutcome::NoOutput, "start", {8000, 2000, 0, 0, 0, Idle}, 1},
        NoSoundCase{"BrokenOff", "", "sequence", PlayOutcome::Broken, "start", {8000, 2000, 0, 0, 0, Idle}, 1},
        NoSoundCase{"AfterAnswers",
                    "check+ check-",
                    "sequence",
                    PlayOutcome::NoOutput,
                    "start",
                    {9000, 1000, 8000, 2, 1, Idle},
                    1},
        // No question is pending, so digits and don't know are refused.
        NoSoundCase{"AnswersRefused",
                    "check+",
                    "sequence",
                    PlayOutcome::NoOutput,
                    "start 1 2 3 4 5 dontknow",
                    {10000, 2000, 8000, 1, 1, Idle},
                    1},
        NoSoundCase{"EveryTry", "", "sequence", PlayOutcome::NoOutput, "start*3", {8000, 2000, 0, 0, 0, Idle}, 3},
        NoSoundCase{"ManualChangesStillWork",
                    "",
                    "sequence",
                    PlayOutcome::NoOutput,
                    "start +1k start",
                    {9000, 2000, 0, 0, 0, Idle},
                    2},
        NoSoundCase{
            "ContinuousTone", "check+", "sequence", PlayOutcome::NoOutput, "tone", {10000, 2000, 8000, 1, 1, Idle}, 1},
        NoSoundCase{"Silence", "", "sequence", PlayOutcome::Broken, "silence", {8000, 2000, 0, 0, 0, Idle}, 1},
        NoSoundCase{"ChimeFails", "", "correct", PlayOutcome::NoOutput, "check+", {10000, 2000, 8000, 1, 1, Idle}, 0},
        NoSoundCase{"BuzzFails", "", "wrong", PlayOutcome::Broken, "check- dontknow", {7000, 1000, 0, 1, 0, Idle}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckRunTest, NoSoundRequestsInOrderWhileBusy)
{
    fake.outcomes["sequence"] = PlayOutcome::NoOutput;
    Drive("start");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{
                                 "BeginWait",
                                 "Seed",
                                 "ShowBusyControls",
                                 "Random*2003",
                                 "Pause(400)",
                                 "Play(sequence)",
                                 "EndWait",
                                 "ReportNoSound",
                                 "ShowIdleControls",
                             }));
    // Nothing gets in while the message is up.
    EXPECT_EQ(journal.StateAt("ReportNoSound"), Busy);
    EXPECT_EQ(run->state(), Idle);
}

TEST_F(CheckRunTest, ChecksGoOnOnceTheOutputIsBack)
{
    fake.outcomes["sequence"] = PlayOutcome::NoOutput;
    Drive("start tone");
    fake.outcomes.clear();
    journal.Clear();
    Drive("check+ check-");
    EXPECT_EQ(FieldsOf(*run), (Fields{9000, 1000, 8000, 2, 1, Idle}));
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "ReportNoSound"), 0);
}

}  // namespace
}  // namespace tavolen::testing
