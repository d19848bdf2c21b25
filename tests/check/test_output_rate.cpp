// A frequency the output cannot carry (at or above half the rate it runs at) is refused before
// anything plays, with the rate and the highest frequency it can carry; nothing is counted. An
// output whose rate is not known plays everything.

#include <algorithm>

#include "CheckHarness.h"

namespace tavolen::testing {
namespace {

using enum RunState;

struct RateCase {
    const char* name;
    const char* setup;
    int rate;
    const char* command;
    bool plays;                        // as ever; otherwise the journal is exactly:
    std::vector<std::string> journal;
    Fields expected;
};

std::ostream& operator<<(std::ostream& out, const RateCase& c)
{
    return out << c.name << ": \"" << c.setup << "\" at " << c.rate << " Hz, then " << c.command;
}

class OutputRate : public CheckRunTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(OutputRate, RefusesWhatTheOutputCannotCarry)
{
    const RateCase& c = GetParam();
    Drive(c.setup);
    fake.outputRate = c.rate;
    journal.Clear();
    Drive(c.command);
    if (c.plays) {
        EXPECT_EQ(std::count_if(journal.lines.begin(), journal.lines.end(),
                                [](const auto& l) { return l.starts_with("Play("); }),
                  1);
    } else {
        EXPECT_EQ(journal.lines, c.journal);
    }
    EXPECT_EQ(FieldsOf(*run), c.expected);
}

const std::vector<std::string> kRefused44100 = {"ReportCannotCarry(44100,22049)"};

INSTANTIATE_TEST_SUITE_P(Cases, OutputRate, ::testing::Values(
    RateCase{"Plays22000At44100", "16k +1k*6", 44100, "start", true, {}, {22000, 100, 0, 1, 0, AwaitingAnswer}},
    RateCase{"Plays22040At44100", "16k +1k*6 +10*4", 44100, "start", true, {}, {22040, 100, 0, 1, 0, AwaitingAnswer}},
    RateCase{"RefusesHalfTheRate", "16k +1k*6 +10*5", 44100, "start", false, kRefused44100, {22050, 100, 0, 0, 0, Idle}},
    RateCase{"Refuses22100At44100", "16k +1k*6 +100", 44100, "start", false, kRefused44100, {22100, 100, 0, 0, 0, Idle}},
    // Refused questions leave the score as it was, and no answer is asked for.
    RateCase{"KeepsTheScore", "16k +1k*6 check+*2", 44100, "start 1 dontknow", false, kRefused44100,
             {22200, 100, 22100, 2, 2, Idle}},
    RateCase{"TopAt48000", "16k +1k*8", 48000, "start", false, {"ReportCannotCarry(48000,23999)"}, {24000, 100, 0, 0, 0, Idle}},
    RateCase{"UnknownRatePlaysAll", "16k +1k*8", 0, "start", true, {}, {24000, 100, 0, 1, 0, AwaitingAnswer}},
    RateCase{"ContinuousToneRefused", "16k +1k*6 +100", 44100, "tone", false, kRefused44100, {22100, 100, 0, 0, 0, Idle}},
    RateCase{"SilencePlays", "16k +1k*6 +100", 44100, "silence", true, {}, {22100, 100, 0, 0, 0, Idle}},
    // The state decides first: a start while an answer is pending stays silent.
    RateCase{"StateFirst", "start", 8000, "start", false, {}, {8000, 2000, 0, 1, 0, AwaitingAnswer}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavolen::testing
