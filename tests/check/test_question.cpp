// Asking a question: the order of requests and pauses around the sequence, how the random draws
// become the tone count and the slot pattern, and the sequence that is actually played.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>

#include "CheckHarness.h"

namespace tavolen::testing {
namespace {

using enum RunState;

// One draw picks the tone count and each of the 1001 swaps takes two, so a question uses 1 + 2 *
// 1001 = 2003 draws, the figure in the journal's "Random*2003".
constexpr int kDrawsPerQuestion = 1 + 2 * 1001;

// Slots are numbered 1 to 5, so the count starts at index 1 and element 0 never enters it.
int Sounding(const SlotFlags& slots)
{
    return static_cast<int>(std::count(slots.begin() + 1, slots.end(), true));
}

TEST_F(CheckRunTest, StartRequestsAndPausesInOrder)
{
    Drive("start");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{
                                 "BeginWait",
                                 "Seed",
                                 "ShowBusyControls",
                                 "Random*2003",
                                 "Pause(400)",
                                 "Play(sequence)",
                                 "Pause(100)",
                                 "EndWait",
                                 "EnableAnswerButtons",
                             }));
    // One state is expected per journal line: Busy for the first eight, then AwaitingAnswer, which
    // must already be set when the answer buttons are enabled.
    std::vector<RunState> states(8, Busy);
    states.push_back(AwaitingAnswer);
    EXPECT_EQ(journal.states, states);
    // A trial counts as soon as the question is asked, before any answer arrives.
    EXPECT_EQ(run->trials(), 1);
}

TEST_F(CheckRunTest, EveryQuestionReseedsAndDrawsAfresh)
{
    // Each "check" command asks a question of its own before answering it, so with the final
    // "start" three are asked.
    Drive("check+ check- start");
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "Seed"), 3);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "Random*2003"), 3);
    EXPECT_EQ(fake.draws, 3 * kDrawsPerQuestion);
}

// The first draw alone decides the count; with every swap a no-op the first slots sound.
struct CountCase {
    int draw;
    int toneCount;
};

std::ostream& operator<<(std::ostream& out, const CountCase& c)
{
    return out << "draw " << c.draw << " -> " << c.toneCount << " tones";
}

class ToneCountFromDraw : public CheckRunTest, public ::testing::WithParamInterface<CountCase> {};

// The count is the draw's remainder by 5, plus 1: 4 gives 5, 5 wraps round to 1, and INT_MAX
// leaves 2 and gives 3.
TEST_P(ToneCountFromDraw, FillsTheFirstSlots)
{
    fake.script = {GetParam().draw};
    fake.script.insert(fake.script.end(), kDrawsPerQuestion - 1, 10);  // a = b = 1
    fake.strictScript = true;
    Drive("start");
    const int n = GetParam().toneCount;
    EXPECT_EQ(run->toneCount(), n);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(run->slots()[i], i <= n) << "slot " << i;
}

INSTANTIATE_TEST_SUITE_P(Draws, ToneCountFromDraw,
                         ::testing::Values(CountCase{0, 1}, CountCase{1, 2}, CountCase{4, 5}, CountCase{5, 1},
                                           CountCase{9, 5}, CountCase{INT_MAX, 3}));

// Swap draws map to slots the same way, in pairs: 5 and 9 give slots 1 and 5, 12 and 2 both give
// slot 3. The script holds 1 + 2 + 1996 + 4 = 2003 draws, and since the last two swaps change the
// pattern, a loop that stopped early would fail on the slots too.
TEST_F(CheckRunTest, ShuffleSwapsTheDrawnSlotsExactly1001Times)
{
    // Three tones: T T T F F.
    fake.script = {7};
    // Swap 1 and 5: F T T F T.
    fake.script.insert(fake.script.end(), {5, 9});
    // 998 swaps of a slot with itself.
    for (int k = 0; k < 998; ++k)
        fake.script.insert(fake.script.end(), {12, 2});
    // Swap 4 and 2: F F T T T; the last swap, 3 and 1: T F F T T.
    fake.script.insert(fake.script.end(), {3, 6, INT_MAX, 0});
    fake.strictScript = true;

    Drive("start");
    EXPECT_TRUE(fake.script.empty()) << fake.script.size() << " draws left";
    EXPECT_EQ(run->toneCount(), 3);
    EXPECT_EQ(run->slots(), (SlotFlags{false, true, false, false, true, true}));
}

// Swaps only move flags about, so the number set must still equal the tone count after the
// shuffle. Over 300 questions each count from 1 to 5 must turn up, and each slot must be seen both
// sounding and silent.
TEST_F(CheckRunTest, ShuffleKeepsExactlyToneCountSlotsSounding)
{
    std::set<int> counts;
    std::array<std::set<bool>, 6> seenInSlot;
    for (int question = 0; question < 300; ++question) {
        Drive("check+");
        counts.insert(run->toneCount());
        ASSERT_GE(run->toneCount(), 1);
        ASSERT_LE(run->toneCount(), 5);
        ASSERT_EQ(Sounding(run->slots()), run->toneCount()) << "question " << question;
        for (int i = 1; i <= 5; ++i)
            seenInSlot[i].insert(run->slots()[i]);
    }
    EXPECT_EQ(counts.size(), 5u);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(seenInSlot[i].size(), 2u) << "slot " << i << " never changes";
}

struct SequenceCase {
    const char* name;
    const char* script;
    int volume;
};

std::ostream& operator<<(std::ostream& out, const SequenceCase& c)
{
    return out << c.name << ": \"" << c.script << "\" at volume " << c.volume;
}

class PlayedSequence : public CheckRunTest, public ::testing::WithParamInterface<SequenceCase> {};

// The expected image is built from the run's own frequency and slots, so the drawn pattern need
// not be known beforehand. This is done while the answer is awaited, when both still belong to the
// question just played.
TEST_P(PlayedSequence, IsBuiltFromFrequencyVolumeAndSlots)
{
    run->SetVolume(GetParam().volume);
    Drive(GetParam().script);
    Drive("start");
    ASSERT_EQ(run->state(), AwaitingAnswer);
    const auto expected = Built(kTwoSecondCapacity, [&](WaveImage& image) {
        BuildCheckSequence(image, static_cast<double>(run->frequency()), GetParam().volume, run->slots());
    });
    // Each sample takes two bytes after the header; checking the length first tells a wrong size
    // from wrong content.
    ASSERT_EQ(fake.lastPlayed["sequence"].size(), kWaveHeaderSize + 2 * kTwoSecondSamples);
    EXPECT_TRUE(fake.lastPlayed["sequence"] == expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayedSequence,
                         ::testing::Values(SequenceCase{"Start", "", 9000}, SequenceCase{"Retuned", "+10 +100", 4500},
                                           SequenceCase{"AfterAnswers", "check+ check- check-", 30000},
                                           SequenceCase{"Top", "16k +1k*8", 9000},
                                           SequenceCase{"Bottom", "-1k*7 -100*9 -10*8", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavolen::testing
