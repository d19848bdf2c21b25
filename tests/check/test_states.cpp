// Which commands each state accepts: refused commands leave no trace at all, and nothing gets in
// while a sound is playing.

#include "CheckHarness.h"

namespace tavolen::testing {
namespace {

using enum RunState;

struct RefusedCase {
    const char* name;
    const char* setup;
    const char* command;
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c)
{
    return out << c.name << ": \"" << c.setup << "\" then " << c.command;
}

class RefusedInState : public CheckRunTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedInState, DoesNothingAtAll)
{
    Drive(GetParam().setup);
    const Fields before = FieldsOf(*run);
    const int toneCount = run->toneCount();
    const SlotFlags slots = run->slots();
    const int draws = fake.draws;
    journal.Clear();

    Drive(GetParam().command);
    EXPECT_TRUE(journal.lines.empty()) << journal.lines.front();
    EXPECT_EQ(FieldsOf(*run), before);
    EXPECT_EQ(run->toneCount(), toneCount);
    EXPECT_EQ(run->slots(), slots);
    EXPECT_EQ(fake.draws, draws);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, RefusedInState,
    ::testing::Values(
        RefusedCase{"Answer1WhenIdle", "", "1"}, RefusedCase{"Answer5WhenIdle", "check-", "5"},
        RefusedCase{"RightCountAfterAnswer", "check+", "right"}, RefusedCase{"DontKnowWhenIdle", "check-", "dontknow"},
        RefusedCase{"StartWhileAwaiting", "start", "start"}, RefusedCase{"Up1kWhileAwaiting", "start", "+1k"},
        RefusedCase{"Down1kWhileAwaiting", "start", "-1k"}, RefusedCase{"Up100WhileAwaiting", "start", "+100"},
        RefusedCase{"Down100WhileAwaiting", "start", "-100"}, RefusedCase{"Up10WhileAwaiting", "start", "+10"},
        RefusedCase{"Down10WhileAwaiting", "start", "-10"}, RefusedCase{"Set8kWhileAwaiting", "16k start", "8k"},
        RefusedCase{"Set16kWhileAwaiting", "start", "16k"}),
    [](const auto& info) { return std::string(info.param.name); });

// Commands arriving while a sound plays (as if the window dispatched its queue mid-playback) find
// the run Busy and are all refused; the outer command finishes as if they never came.
constexpr const char* kEverythingButToggle = "start 1 2 3 4 5 dontknow over ear:left +1k -1k +100 -100 +10 -10 8k 16k";

TEST_F(CheckRunTest, NothingGetsInWhileTheSequencePlays)
{
    fake.duringPlay = [this] {
        fake.duringPlay = nullptr;
        const std::size_t lines = journal.lines.size();
        Drive(kEverythingButToggle);
        EXPECT_EQ(journal.lines.size(), lines);
    };
    Drive("start");
    EXPECT_EQ(journal.lines.size(), 9u);
    EXPECT_EQ(FieldsOf(*run), (Fields{8000, 2000, 0, 1, 0, AwaitingAnswer}));
}

TEST_F(CheckRunTest, NothingGetsInWhileTheContinuousTonePlays)
{
    fake.duringPlay = [this] {
        fake.duringPlay = nullptr;
        const std::size_t lines = journal.lines.size();
        Drive(kEverythingButToggle);
        EXPECT_EQ(journal.lines.size(), lines);
    };
    Drive("tone");
    EXPECT_EQ(journal.lines.size(), 5u);
    EXPECT_EQ(FieldsOf(*run), (Fields{8000, 2000, 0, 0, 0, Idle}));
}

}  // namespace
}  // namespace tavolen::testing
