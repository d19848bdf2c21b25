// A run belongs to one ear: the ear it was initialised with until a new ear starts a new run.

#include "CheckHarness.h"

namespace tavolen::testing {
namespace {

constexpr RunState Idle = RunState::Idle;
constexpr RunState AwaitingAnswer = RunState::AwaitingAnswer;

TEST_F(CheckRunTest, ANewEarStartsANewRunAsStartOverDoes)
{
    EXPECT_EQ(run->ear(), Ear::Both);
    for (const char* pending : {"", "start"}) {
        SCOPED_TRACE(*pending ? "with a question pending" : "idle");
        Drive("check+ check- 16k check+");
        Drive(pending);
        journal.Clear();
        Drive("ear:left");
        EXPECT_EQ(run->ear(), Ear::Left);
        EXPECT_EQ(FieldsOf(*run), (Fields{8000, 2000, 0, 0, 0, Idle}));
        EXPECT_EQ(journal.lines, (std::vector<std::string>{"ShowIdleControls", "RedrawPanel(f=8000 h=0 0/0)"}));
        EXPECT_EQ(run->questionsAsked(), 0);
        Drive("ear:both");
    }

    // The dropped question can no longer be answered, and the new ear stays for the new run.
    Drive("ear:right start ear:left");
    journal.Clear();
    Drive("right dontknow");
    EXPECT_TRUE(journal.lines.empty());
    Drive("check+ over");
    EXPECT_EQ(run->ear(), Ear::Left);
}

TEST_F(CheckRunTest, QuestionsAskedSurviveAManualFrequencyChangeButNotANewRun)
{
    Drive("check+ start");
    EXPECT_EQ(run->questionsAsked(), 2);
    EXPECT_EQ(run->state(), AwaitingAnswer);
    Drive("wrong +10");
    EXPECT_EQ(run->trials(), 0);
    EXPECT_EQ(run->questionsAsked(), 2);
    Drive("over");
    EXPECT_EQ(run->questionsAsked(), 0);
    Drive("check- ear:right");
    EXPECT_EQ(run->questionsAsked(), 0);

    run->Initialise(kVolume, Ear::Left);
    EXPECT_EQ(run->ear(), Ear::Left);
    EXPECT_EQ(run->questionsAsked(), 0);
}

TEST_F(CheckRunTest, ARunForOneEarAsksForTheHeadphonesOnceAndANewEarAsksLeaveToDropQuestions)
{
    // Nothing asked yet: the new ear needs no leave, and its first question waits for the check.
    Drive("ear:left");
    owner.headphonesChecked = false;
    journal.Clear();
    Drive("start");
    EXPECT_TRUE(journal.lines.empty()) << "nothing played or counted";
    EXPECT_EQ(run->questionsAsked(), 0);
    owner.headphonesChecked = true;
    Drive("check+ check-");
    EXPECT_EQ(owner.asked, (std::vector<std::string>{"headphones(left)", "headphones(left)"}));

    // Refused, the run goes on for its ear; the same ear, or a busy run, changes nothing either.
    owner.newEarAccepted = false;
    EXPECT_FALSE(run->ChangeEar(Ear::Right));
    EXPECT_EQ(run->ear(), Ear::Left);
    EXPECT_EQ(run->trials(), 2);
    owner.newEarAccepted = true;
    EXPECT_FALSE(run->ChangeEar(Ear::Left));
    bool changedWhileBusy = true;
    fake.duringPlay = [&] {
        changedWhileBusy = run->ChangeEar(Ear::Right);
        fake.duringPlay = nullptr;
    };
    Drive("start");
    EXPECT_FALSE(changedWhileBusy);
    EXPECT_EQ(owner.asked.size(), 3u) << "leave is asked only of an idle or waiting run with a new ear";
    EXPECT_TRUE(run->ChangeEar(Ear::Right));
    EXPECT_EQ(owner.asked.back(), "newEar");

    // Both ears need no headphones.
    Drive("check+ ear:both check+");
    EXPECT_EQ(owner.asked, (std::vector<std::string>{"headphones(left)", "headphones(left)", "newEar", "newEar",
                                                     "headphones(right)", "newEar"}));
}

}  // namespace
}  // namespace tavolen::testing
