// The manual frequency commands: their moves and bounds, the step each frequency band retunes to,
// and the −1 kHz command that keeps step and score.

#include "CheckHarness.h"

namespace tavolen::testing {
namespace {

class ManualFrequency : public CheckRunTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ManualFrequency, LeavesTheseFields)
{
    Drive(GetParam().script);
    EXPECT_EQ(FieldsOf(*run), GetParam().expected);
}

// Fields: frequency, step, highest, trials, correct.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ManualFrequency,
    ::testing::Values(
        ScriptCase{"Up1k", "+1k", {9000, 2000, 0, 0, 0}}, ScriptCase{"Up100", "+100", {8100, 2000, 0, 0, 0}},
        ScriptCase{"Down100", "-100", {7900, 2000, 0, 0, 0}}, ScriptCase{"Up10", "+10", {8010, 2000, 0, 0, 0}},
        ScriptCase{"Down10", "-10", {7990, 2000, 0, 0, 0}}, ScriptCase{"Set16k", "16k", {16000, 500, 0, 0, 0}},
        ScriptCase{"Set8kFrom16k", "16k 8k", {8000, 2000, 0, 0, 0}},
        // Bounds, each at the last value that moves and the first that does not.
        ScriptCase{"Up1kAt23000", "16k +1k*7 +1k", {24000, 100, 0, 0, 0}},
        ScriptCase{"Up1kAbove23000", "16k +1k*7 +10 +1k", {23010, 100, 0, 0, 0}},
        ScriptCase{"Up100At23900", "16k +1k*7 +100*10", {24000, 100, 0, 0, 0}},
        ScriptCase{"Up100Above23900", "16k +1k*7 +100*9 +10 +100", {23910, 100, 0, 0, 0}},
        ScriptCase{"Up10At23990", "16k +1k*8 -10 +10", {24000, 100, 0, 0, 0}},
        ScriptCase{"Up10At24000", "16k +1k*8 +10", {24000, 100, 0, 0, 0}},
        ScriptCase{"Down1kAt1020", "-1k*7 +10*2 -1k", {20, 2000, 0, 0, 0}},
        ScriptCase{"Down1kAt1010", "-1k*7 +10 -1k", {1010, 2000, 0, 0, 0}},
        ScriptCase{"Down100At120", "-1k*7 -100*8 -10*8 -100", {20, 2000, 0, 0, 0}},
        ScriptCase{"Down100At110", "-1k*7 -100*8 -10*9 -100", {110, 2000, 0, 0, 0}},
        ScriptCase{"Down10At30", "-1k*7 -100*9 -10*7 -10", {20, 2000, 0, 0, 0}},
        ScriptCase{"Down10At20", "-1k*7 -100*9 -10*8 -10", {20, 2000, 0, 0, 0}},
        // Retune bands: 2000 below 12000, 1000 to 15000, 500 to 17000, 100 above.
        ScriptCase{"Band11990", "16k -1k*4 -10", {11990, 2000, 0, 0, 0}},
        ScriptCase{"Band12000", "16k -1k*4 +10 -10", {12000, 1000, 0, 0, 0}},
        ScriptCase{"Band14990", "16k -1k -10", {14990, 1000, 0, 0, 0}},
        ScriptCase{"Band15000", "16k -1k -10 +10", {15000, 500, 0, 0, 0}},
        ScriptCase{"Band16990", "16k +1k -10", {16990, 500, 0, 0, 0}},
        ScriptCase{"Band17000", "16k +1k", {17000, 100, 0, 0, 0}},
        ScriptCase{"Band24000", "16k +1k*8", {24000, 100, 0, 0, 0}},
        // Retuning clears the score and restores the band's step, but not the highest frequency.
        ScriptCase{"RetuneAfterAnswers", "check+ check- +100", {9100, 2000, 8000, 0, 0}},
        ScriptCase{"Set8kAt8000Retunes", "check- check- +1k*2 8k", {8000, 2000, 0, 0, 0}},
        // −1 kHz moves the frequency only.
        ScriptCase{"Down1kKeepsScore", "check+ check+ -1k", {11000, 2000, 10000, 2, 2}},
        ScriptCase{"Down1kKeepsShrunkStep", "check- check- -1k", {5500, 500, 0, 2, 0}},
        ScriptCase{"Up10AfterDown1kResets", "check+ check+ -1k +10", {11010, 2000, 10000, 0, 0}},
        ScriptCase{"Down1kFrom16kKeepsItsStep", "16k -1k*5", {11000, 500, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckRunTest, EveryAcceptedCommandRedraws)
{
    Drive("+1k -1k +100 -100 +10 -10 8k 16k");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{
                                 "RedrawPanel(f=9000 h=0 0/0)",
                                 "RedrawPanel(f=8000 h=0 0/0)",
                                 "RedrawPanel(f=8100 h=0 0/0)",
                                 "RedrawPanel(f=8000 h=0 0/0)",
                                 "RedrawPanel(f=8010 h=0 0/0)",
                                 "RedrawPanel(f=8000 h=0 0/0)",
                                 "RedrawPanel(f=8000 h=0 0/0)",
                                 "RedrawPanel(f=16000 h=0 0/0)",
                             }));
}

// At a bound the command is still accepted: it redraws, and changes neither the frequency nor
// the step nor the score. The score is made non-zero first (automatic change off, so the
// answer does not move the frequency away from the bound).
struct BoundCase {
    const char* name;
    const char* toBound;
    const char* command;
};

std::ostream& operator<<(std::ostream& out, const BoundCase& c)
{
    return out << c.name << ": \"" << c.toBound << "\" then " << c.command;
}

class RefusedAtBound : public CheckRunTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(RefusedAtBound, OnlyRedraws)
{
    Drive(GetParam().toBound);
    Drive("auto check- check+");
    const Fields before = FieldsOf(*run);
    ASSERT_EQ(before.trials, 2);
    journal.Clear();

    Drive(GetParam().command);
    EXPECT_EQ(FieldsOf(*run), before);
    ASSERT_EQ(journal.lines.size(), 1u);
    EXPECT_TRUE(journal.lines[0].starts_with("RedrawPanel(")) << journal.lines[0];
}

INSTANTIATE_TEST_SUITE_P(Bounds, RefusedAtBound,
                         ::testing::Values(BoundCase{"Up1k", "16k +1k*7 +10", "+1k"},
                                           BoundCase{"Up100", "16k +1k*7 +100*9 +10", "+100"},
                                           BoundCase{"Up10", "16k +1k*8", "+10"},
                                           BoundCase{"Down1k", "-1k*7 +10", "-1k"},
                                           BoundCase{"Down100", "-1k*7 -100*8 -10*9", "-100"},
                                           BoundCase{"Down10", "-1k*7 -100*9 -10*8", "-10"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavolen::testing
