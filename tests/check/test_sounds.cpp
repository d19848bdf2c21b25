// The sounds the run plays outside a question (continuous tone, silence), the verdict sounds it
// builds when the volume changes, and initialisation.

#include "CheckHarness.h"

namespace tavolen::testing {
namespace {

using enum RunState;

const std::vector<std::string> kTwoSecondSoundRequests{
    "BeginWait", "ShowBusyControls", "Play(sequence)", "EndWait", "ShowIdleControls",
};

TEST_F(CheckRunTest, ContinuousTonePlaysTheFadedToneAtTheCurrentSettings)
{
    Drive("16k -10");
    run->SetVolume(21000);
    journal.Clear();

    Drive("tone");
    EXPECT_EQ(journal.lines, kTwoSecondSoundRequests);
    EXPECT_EQ(journal.states, (std::vector<RunState>{Busy, Busy, Busy, Busy, Idle}));
    EXPECT_TRUE(fake.lastPlayed["sequence"] ==
                Built(kTwoSecondCapacity, [](WaveImage& image) { BuildContinuousTone(image, 15990.0, 21000, true); }));
}

TEST_F(CheckRunTest, SilencePlaysTwoSecondsOfZeros)
{
    Drive("start right");  // leaves a sequence in the block
    journal.Clear();

    Drive("silence");
    EXPECT_EQ(journal.lines, kTwoSecondSoundRequests);
    EXPECT_EQ(journal.states, (std::vector<RunState>{Busy, Busy, Busy, Busy, Idle}));
    EXPECT_TRUE(fake.lastPlayed["sequence"] ==
                Built(kTwoSecondCapacity, [](WaveImage& image) { BuildSilence(image); }));
}

// These two take no state test (their menu items are grayed outside Idle); one that did arrive
// while a question is pending ends it, like any sound that returns the run to Idle.
TEST_F(CheckRunTest, ContinuousToneWhileAwaitingAnswerDropsTheQuestion)
{
    Drive("check+ start");
    Drive("tone");
    EXPECT_EQ(FieldsOf(*run), (Fields{10000, 2000, 8000, 2, 1, Idle}));
    journal.Clear();
    Drive("right dontknow");
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(CheckRunTest, SoundsKeepFieldsAndScore)
{
    Drive("check+ check-");
    const Fields before = FieldsOf(*run);
    Drive("tone silence tone");
    EXPECT_EQ(FieldsOf(*run), before);
    EXPECT_EQ(fake.draws, 2 * 2003);
}

class VolumeChange : public CheckRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(VolumeChange, RebuildsChimeAndBuzz)
{
    const int volume = GetParam();
    run->SetVolume(volume);
    EXPECT_EQ(run->volume(), volume);
    EXPECT_TRUE(journal.lines.empty());

    const auto chime = Built(kChimeCapacity, [&](WaveImage& image) { BuildCorrectChime(image, volume); });
    const auto buzz = Built(kBuzzCapacity, [&](WaveImage& image) { BuildWrongBuzz(image, volume); });
    EXPECT_TRUE(std::vector<std::uint8_t>(run->correctImage().bytes().begin(), run->correctImage().bytes().end()) ==
                chime);
    EXPECT_TRUE(std::vector<std::uint8_t>(run->wrongImage().bytes().begin(), run->wrongImage().bytes().end()) == buzz);

    // The answers play exactly these.
    Drive("check+ check-");
    EXPECT_TRUE(fake.lastPlayed["correct"] == chime);
    EXPECT_TRUE(fake.lastPlayed["wrong"] == buzz);
}

INSTANTIATE_TEST_SUITE_P(Volumes, VolumeChange, ::testing::Values(0, 1, 4500, 30000));

TEST_F(CheckRunTest, InitialiseRestoresTheStartValues)
{
    Drive("check+ auto check- 16k start");
    run->SetVolume(100);
    journal.Clear();

    run->Initialise(6000);
    EXPECT_EQ(FieldsOf(*run), (Fields{8000, 2000, 0, 0, 0, Idle}));
    EXPECT_TRUE(run->autoChange());
    EXPECT_EQ(run->volume(), 6000);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"RedrawPanel(f=8000 h=0 0/0)"}));
    EXPECT_TRUE(std::vector<std::uint8_t>(run->correctImage().bytes().begin(), run->correctImage().bytes().end()) ==
                Built(kChimeCapacity, [](WaveImage& image) { BuildCorrectChime(image, 6000); }));

    journal.Clear();
    Drive("right");
    EXPECT_TRUE(journal.lines.empty());
}

}  // namespace
}  // namespace tavolen::testing
