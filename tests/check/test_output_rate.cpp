// A frequency the output cannot carry (above half the rate it runs at) is refused before
// anything plays, with the rate and the highest frequency it can carry; nothing is counted. An
// output whose rate is not known plays everything. The sounds are made at the output's rate, a
// right answer steps up no further than the output carries, and a wireless output brings its
// notice once per run before the first question above 14 kHz.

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
    bool plays;  // as ever; otherwise the journal is exactly:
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

const std::vector<std::string> kRefused44100 = {"ReportCannotCarry(44100,22050)"};

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputRate,
    ::testing::Values(
        RateCase{"Plays22000At44100", "16k +1k*6", 44100, "start", true, {}, {22000, 100, 0, 1, 0, AwaitingAnswer}},
        RateCase{
            "Plays22040At44100", "16k +1k*6 +10*4", 44100, "start", true, {}, {22040, 100, 0, 1, 0, AwaitingAnswer}},
        RateCase{
            "PlaysHalfTheRate", "16k +1k*6 +10*5", 44100, "start", true, {}, {22050, 100, 0, 1, 0, AwaitingAnswer}},
        RateCase{"Refuses22060At44100",
                 "16k +1k*6 +10*6",
                 44100,
                 "start",
                 false,
                 kRefused44100,
                 {22060, 100, 0, 0, 0, Idle}},
        RateCase{
            "Refuses22100At44100", "16k +1k*6 +100", 44100, "start", false, kRefused44100, {22100, 100, 0, 0, 0, Idle}},
        // Refused questions leave the score as it was, and no answer is asked for.
        RateCase{"KeepsTheScore",
                 "16k +1k*6 check+*2",
                 44100,
                 "start 1 dontknow",
                 false,
                 kRefused44100,
                 {22200, 100, 22100, 2, 2, Idle}},
        RateCase{"TopAt48000", "16k +1k*8", 48000, "start", true, {}, {24000, 100, 0, 1, 0, AwaitingAnswer}},
        RateCase{"AboveTheTopAt32000",
                 "16k +10",
                 32000,
                 "start",
                 false,
                 {"ReportCannotCarry(32000,16000)"},
                 {16010, 500, 0, 0, 0, Idle}},
        RateCase{"UnknownRatePlaysAll", "16k +1k*8", 0, "start", true, {}, {24000, 100, 0, 1, 0, AwaitingAnswer}},
        RateCase{"ContinuousToneRefused",
                 "16k +1k*6 +100",
                 44100,
                 "tone",
                 false,
                 kRefused44100,
                 {22100, 100, 0, 0, 0, Idle}},
        RateCase{"SilencePlays", "16k +1k*6 +100", 44100, "silence", true, {}, {22100, 100, 0, 0, 0, Idle}},
        // The state decides first: a start while an answer is pending stays silent.
        RateCase{"StateFirst", "start", 8000, "start", false, {}, {8000, 2000, 0, 1, 0, AwaitingAnswer}}),
    [](const auto& info) { return std::string(info.param.name); });

// The question, the tone and the verdict sounds that follow are made at the output's rate, with the
// same formulas; at 48000 Hz, or when the rate is not known, they are today's.
TEST_F(CheckRunTest, MakesTheSoundsAtTheOutputsRate)
{
    for (const int rate : {44100, 48000, 0}) {
        SCOPED_TRACE(rate);
        const std::uint32_t made = rate > 0 ? static_cast<std::uint32_t>(rate) : kSampleRate;
        fake.outputRate = rate;
        Drive("over 16k check-");
        const SlotFlags slots = run->slots();
        EXPECT_EQ(fake.lastPlayed["sequence"], Built(CapacityFor(TwoSecondSamples(made)), [&](WaveImage& image) {
                      BuildCheckSequence(image, 16000.0, kVolume, slots, made);
                  }));
        EXPECT_EQ(fake.lastPlayed["wrong"], Built(CapacityFor(BuzzSamples(made)),
                                                  [&](WaveImage& image) { BuildWrongBuzz(image, kVolume, made); }));
        Drive("check+");
        EXPECT_EQ(fake.lastPlayed["correct"], Built(CapacityFor(ChimeSamples(made)), [&](WaveImage& image) {
                      BuildCorrectChime(image, kVolume, made);
                  }));
        Drive("tone");
        const int f = run->frequency();
        EXPECT_EQ(fake.lastPlayed["sequence"], Built(CapacityFor(TwoSecondSamples(made)), [&](WaveImage& image) {
                      BuildContinuousTone(image, f, kVolume, true, made);
                  }));
    }
}

// At 44100 Hz a right answer at 22000 Hz steps up to 22050 Hz, not to 22100 Hz, which would be
// refused; at 48000 Hz the top of the range is half the rate.
TEST_F(CheckRunTest, StepsUpNoFurtherThanTheOutputCarries)
{
    fake.outputRate = 44100;
    Drive("16k +1k*6 check+");
    EXPECT_EQ(FieldsOf(*run), (Fields{22050, 100, 22000, 1, 1, Idle}));
    Drive("check+");
    EXPECT_EQ(FieldsOf(*run), (Fields{22050, 100, 22050, 2, 2, Idle}));
    fake.outputRate = 48000;
    Drive("over 16k +1k*7 +100*9 check+");
    EXPECT_EQ(FieldsOf(*run), (Fields{24000, 100, 23900, 1, 1, Idle}));
}

struct WirelessCase {
    const char* name;
    bool bluetooth;
    bool goOn;
    const char* script;
    int notices;  // ConfirmWirelessOutput lines
    int plays;    // of the question
};

std::ostream& operator<<(std::ostream& out, const WirelessCase& c)
{
    return out << c.name << ": " << c.script;
}

class WirelessOutput : public CheckRunTest, public ::testing::WithParamInterface<WirelessCase> {};

TEST_P(WirelessOutput, IsNamedOncePerRunBeforeTheFirstQuestionAbove14kHz)
{
    const WirelessCase& c = GetParam();
    fake.outputRate = 48000;
    fake.outputName = "Headset";
    fake.bluetooth = c.bluetooth;
    owner.goOnWireless = c.goOn;
    Drive(c.script);
    const auto count = [&](const std::string& line) {
        return std::count(journal.lines.begin(), journal.lines.end(), line);
    };
    EXPECT_EQ(count("ConfirmWirelessOutput(Headset)"), c.notices);
    EXPECT_EQ(count("Play(sequence)"), c.plays);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WirelessOutput,
    ::testing::Values(WirelessCase{"OnceForTheRun", true, true, "16k check+ check- check+", 1, 3},
                      WirelessCase{"NotAt14000", true, true, "8k +1k*6 check- check-", 0, 2},
                      WirelessCase{"At14010", true, true, "8k +1k*6 +10 check+", 1, 1},
                      WirelessCase{"FromTheFirstQuestionAbove", true, true, "8k +1k*5 check+ check+ check+ check+", 1,
                                   4},
                      WirelessCase{"AgainAfterStartOver", true, true, "16k check+ over 16k check+", 2, 2},
                      WirelessCase{"AgainForANewEar", true, true, "16k check+ ear:left 16k check+", 2, 2},
                      WirelessCase{"DeclinedPlaysNothingAndAsksAgain", true, false, "16k start start", 2, 0},
                      WirelessCase{"WiredNever", false, true, "16k check+ check+", 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The notice is remembered per output: another wireless output is named in its turn.
TEST_F(CheckRunTest, AnotherWirelessOutputIsNamedInItsTurn)
{
    fake.outputRate = 48000;
    fake.bluetooth = true;
    fake.outputName = "Headset";
    Drive("16k check+");
    EXPECT_EQ(journal.lines[1], "ConfirmWirelessOutput(Headset)") << "before anything else is asked";
    fake.outputName = "Speaker";
    Drive("check+");
    fake.outputName = "Headset";
    Drive("check+");
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "ConfirmWirelessOutput(Speaker)"), 1);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "ConfirmWirelessOutput(Headset)"), 1);
    ASSERT_TRUE(run->output());
    EXPECT_EQ(run->output()->name, "Headset");
}

}  // namespace
}  // namespace tavolen::testing
