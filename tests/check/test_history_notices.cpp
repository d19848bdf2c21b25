// What the run tells an owner that keeps a history: every scored answer with the question's
// frequency and pattern and the figures it leaves, before its verdict; and each accepted start over.

#include "CheckHarness.h"

namespace tavolen::testing {
namespace {

TEST_F(CheckRunTest, EachScoredAnswerIsNotedBeforeItsVerdict)
{
    Drive("start");
    const int tones = run->toneCount();
    const SlotFlags slots = run->slots();
    journal.Clear();
    Drive("right");
    ASSERT_EQ(owner.notices.size(), 1u);
    const auto& right = owner.notices[0];
    EXPECT_EQ(right.kind, "scored");
    EXPECT_EQ(right.afterLines, 0u) << "noted before the mark is drawn and the chime plays";
    EXPECT_EQ(right.scored.frequency, 8000);
    EXPECT_EQ(right.scored.toneCount, tones);
    EXPECT_EQ(right.scored.slots, slots);
    EXPECT_EQ(right.scored.answer, tones);
    EXPECT_TRUE(right.scored.right);
    EXPECT_EQ(right.scored.highest, 8000);
    EXPECT_EQ(right.scored.trials, 1);
    EXPECT_EQ(right.scored.correct, 1);
    EXPECT_EQ(right.scored.correct, run->correct()) << "the figures the run shows afterwards";

    // At 10000 Hz now: a wrong count, then don't know, each noted before the buzz and the dialog.
    Drive("start");
    const int wrongCount = run->toneCount() % 5 + 1;
    journal.Clear();
    Drive("wrong start dontknow");
    ASSERT_EQ(owner.notices.size(), 3u);
    const auto& wrong = owner.notices[1];
    EXPECT_EQ(wrong.afterLines, 0u);
    EXPECT_EQ(wrong.scored.frequency, 10000);
    EXPECT_EQ(wrong.scored.answer, wrongCount);
    EXPECT_FALSE(wrong.scored.right);
    EXPECT_EQ(wrong.scored.highest, 8000);
    EXPECT_EQ(wrong.scored.trials, 2);
    EXPECT_EQ(wrong.scored.correct, 1);
    const auto& dontKnow = owner.notices[2];
    EXPECT_EQ(dontKnow.scored.frequency, 9000);
    EXPECT_EQ(dontKnow.scored.answer, 0);
    EXPECT_FALSE(dontKnow.scored.right);
    EXPECT_EQ(journal.lines[dontKnow.afterLines], "DrawVerdictMark(wrong)");
}

TEST_F(CheckRunTest, OnlyAcceptedCommandsAreNoted)
{
    // An answer outside a question and a start over while busy are refused, and so not noted.
    fake.duringPlay = [this] { run->StartOver(); };
    Drive("1 start");
    EXPECT_TRUE(owner.notices.empty());
    fake.duringPlay = nullptr;
    Drive("right over over");
    ASSERT_EQ(owner.notices.size(), 3u);
    EXPECT_EQ(owner.notices[0].kind, "scored");
    EXPECT_EQ(owner.notices[1].kind, "over");
    EXPECT_EQ(owner.notices[2].kind, "over");
}

}  // namespace
}  // namespace tavolen::testing
