// Scoring and automatic frequency change: command scripts from the start values and the fields
// they leave, then the exact requests of a right and a wrong answer.

#include "CheckHarness.h"

namespace tavolen::testing {
namespace {

using enum RunState;

class AnswerRules : public CheckRunTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(AnswerRules, LeaveTheseFields)
{
    Drive(GetParam().script);
    EXPECT_EQ(FieldsOf(*run), GetParam().expected);
}

// Fields: frequency, step, highest, trials, correct, state.
INSTANTIATE_TEST_SUITE_P(
    Scripts, AnswerRules,
    ::testing::Values(ScriptCase{"RightAt8000StepsUp", "check+", {10000, 2000, 8000, 1, 1}},
                      ScriptCase{"DontKnowIsWrong", "start dontknow", {7000, 1000, 0, 1, 0}},
                      ScriptCase{"EveryWrongCountIsWrong", "start wrong", {7000, 1000, 0, 1, 0}},
                      // The step halves (roughly) with every wrong answer, then stays at 10 Hz.
                      ScriptCase{"StepDown1", "check-", {7000, 1000, 0, 1, 0}},
                      ScriptCase{"StepDown2", "check-*2", {6500, 500, 0, 2, 0}},
                      ScriptCase{"StepDown3", "check-*3", {6250, 250, 0, 3, 0}},
                      ScriptCase{"StepDown4", "check-*4", {6150, 100, 0, 4, 0}},
                      ScriptCase{"StepDown5", "check-*5", {6100, 50, 0, 5, 0}},
                      ScriptCase{"StepDown6", "check-*6", {6090, 10, 0, 6, 0}},
                      ScriptCase{"StepDown7", "check-*7", {6080, 10, 0, 7, 0}},
                      ScriptCase{"StepDown9", "check-*9", {6060, 10, 0, 9, 0}},
                      // A right answer moves up by the current step and leaves it.
                      ScriptCase{"RightBetweenWrongsKeepsStep", "check-*2 check+", {7000, 500, 6500, 3, 1}},
                      ScriptCase{"WrongAfterRightShrinksOn", "check-*2 check+ check-", {6750, 250, 6500, 4, 1}},
                      // 9000 + 7 × 2000 = 23000; the next step would pass the top.
                      ScriptCase{"RightClampsAtTop", "+1k check+*8", {24000, 2000, 23000, 8, 8}},
                      ScriptCase{"RightAtTopStaysThere", "+1k check+*9", {24000, 2000, 24000, 9, 9}},
                      ScriptCase{"TopReachedExactly", "check+*8", {24000, 2000, 22000, 8, 8}},
                      // 1500 with step 2000: −1000 gives 500, −500 gives 0, clamped to 20.
                      ScriptCase{"WrongFrom1500", "-1k*6 -100*5 check-", {500, 1000, 0, 1, 0}},
                      ScriptCase{"WrongClampsAtBottom", "-1k*6 -100*5 check-*2", {20, 500, 0, 2, 0}},
                      ScriptCase{"WrongAtBottomStaysThere", "-1k*6 -100*5 check-*3", {20, 250, 0, 3, 0}},
                      // Right at 9000, then −1 kHz four times (no retune) and right at 7000.
                      ScriptCase{"HighestKeepsTheMaximum", "+1k check+ -1k*4 check+", {9000, 2000, 9000, 2, 2}},
                      ScriptCase{"HighestFollowsRises", "check+*3", {14000, 2000, 12000, 3, 3}},
                      // Without automatic change only the score and the highest frequency move.
                      ScriptCase{"AutoOff", "auto check+ check- check- check+", {8000, 2000, 8000, 4, 2}},
                      ScriptCase{"AutoOffAndOnAgain", "auto auto check+", {10000, 2000, 8000, 1, 1}},
                      ScriptCase{"AutoOffKeepsShrunkStep", "check- auto check-*3 check+", {7000, 1000, 7000, 5, 1}},
                      ScriptCase{"StartOverResets", "check+ check- 16k check+ over", {8000, 2000, 0, 0, 0}},
                      ScriptCase{"StartOverKeepsAutoOff", "auto over check+", {8000, 2000, 8000, 1, 1}},
                      ScriptCase{"StartOverDropsQuestion", "check+ start over right dontknow", {8000, 2000, 0, 0, 0}},
                      ScriptCase{"AnswerWithoutQuestion", "right wrong dontknow 1 5", {8000, 2000, 0, 0, 0}},
                      ScriptCase{"SecondAnswerIgnored", "check+ right wrong", {10000, 2000, 8000, 1, 1}},
                      ScriptCase{"StartWhileAwaitingIgnored", "start start start right", {10000, 2000, 8000, 1, 1}},
                      ScriptCase{"QuestionPending", "check+ start", {10000, 2000, 8000, 2, 1, AwaitingAnswer}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckRunTest, RightAnswerRequests)
{
    Drive("start");
    journal.Clear();
    Drive("right");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{
                                 "DrawVerdictMark(right)",
                                 "Play(correct)",
                                 "RedrawPanel(f=10000 h=8000 1/1)",
                                 "ShowIdleControls",
                             }));
    // The run only leaves the question once the whole verdict has been shown.
    EXPECT_EQ(journal.states, std::vector<RunState>(4, AwaitingAnswer));
    EXPECT_EQ(run->state(), Idle);
}

TEST_F(CheckRunTest, WrongAnswerRequests)
{
    // Draw 2 gives three tones in slots 1 to 3; one swap of slots 2 and 4, then only a = b.
    fake.script = {2, 1, 3};
    fake.strictScript = true;
    for (int k = 0; k < 1000; ++k) {
        fake.script.push_back(0);
        fake.script.push_back(5);
    }
    Drive("start");
    ASSERT_EQ(run->slots(), (SlotFlags{false, true, false, true, true, false}));
    journal.Clear();

    Drive("2");
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{
                  "DrawVerdictMark(wrong)",
                  "Play(wrong)",
                  "ShowAnswer(8000|残念！ 正解は 3 回でした。|"
                  "＿\u3000○\u3000＿\u3000＿\u3000＿\u3000○\u3000＿\u3000○\u3000＿\u3000＿\u3000＿\u3000＿)",
                  "RedrawPanel(f=7000 h=0 0/1)",
                  "ShowIdleControls",
              }));
    EXPECT_EQ(journal.StateAt("ShowIdleControls"), AwaitingAnswer);
    EXPECT_EQ(run->state(), Idle);
}

// The window hands the run the answer message of its interface language; a pattern that would
// misformat the count (or read an argument that is not there) is refused and the last good one kept.
TEST_F(CheckRunTest, AnswerMessageTakesOnlyPatternsWithOneCount)
{
    fake.script = {2};  // three tones
    Drive("start");
    const struct {
        const char* format;
        bool taken;
        const char* message;  // after the call
    } cases[] = {
        {"Too bad! The right answer was %d.", true, "Too bad! The right answer was 3."},
        {"%d%% wrong", true, "3% wrong"},
        {"no count", false, "3% wrong"},
        {"%d and %d", false, "3% wrong"},
        {"%s", false, "3% wrong"},
        {"%5d", false, "3% wrong"},
        {"%n%d", false, "3% wrong"},
        {"100% sure: %d", false, "3% wrong"},
        {"trailing %", false, "3% wrong"},
        {"", false, "3% wrong"},
        {kAnswerMessageFormat, true, "残念！ 正解は 3 回でした。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run->SetAnswerMessageFormat(c.format), c.taken) << c.format;
        EXPECT_EQ(run->AnswerMessage(), c.message) << c.format;
    }
}

TEST_F(CheckRunTest, ToggleSetsTheMarkBeforeFlipping)
{
    Drive("auto");
    EXPECT_FALSE(run->autoChange());
    Drive("auto");
    EXPECT_TRUE(run->autoChange());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"SetAutoChangeCheck(off)", "SetAutoChangeCheck(on)"}));
    EXPECT_EQ(owner.autoChangeAtCheckMark, (std::vector<bool>{true, false}));
}

TEST_F(CheckRunTest, ToggleWorksWhileAwaitingAnswer)
{
    Drive("start auto");
    EXPECT_FALSE(run->autoChange());
    EXPECT_EQ(run->state(), AwaitingAnswer);
    Drive("right");
    EXPECT_EQ(run->frequency(), 8000);
}

TEST_F(CheckRunTest, StartOverRequests)
{
    Drive("check+ check+ start");
    journal.Clear();
    Drive("over");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"ShowIdleControls", "RedrawPanel(f=8000 h=0 0/0)"}));
    EXPECT_EQ(run->state(), Idle);

    // The dropped question can no longer be answered.
    journal.Clear();
    Drive("right dontknow");
    EXPECT_TRUE(journal.lines.empty());
}

}  // namespace
}  // namespace tavolen::testing

namespace tavolen::testing {
namespace {

// What the estimate is fitted from: each answer with the frequency it was asked at, kept through
// manual changes (which reset only the rate), dropped by start over.
TEST_F(CheckRunTest, AnswersAreKeptAsAskedUntilStartOver)
{
    using enum AnswerKind;
    Drive("check+ check- start dontknow +10 start");
    const AnswerKind one = run->toneCount() == 1 ? Right : Wrong;
    // A pending question and refused answers leave no answer behind.
    Drive("1 2 start");
    const AnswerList expected = {{8000, Right}, {10000, Wrong}, {9000, DontKnow}, {8510, one}};
    EXPECT_EQ(run->answers(), expected);
    Drive("over");
    EXPECT_TRUE(run->answers().empty());
}

}  // namespace
}  // namespace tavolen::testing
