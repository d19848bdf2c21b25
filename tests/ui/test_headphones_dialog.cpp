// The headphones notice on the virtual display: the ear it names, the left/right check it plays
// (the sample sound on the left, then on the right), the listener told when the check cannot
// sound, and the ways it ends.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "LayoutCheck.h"
#include "MainWindowFixture.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "sound/SampleSound.h"
#include "tests/ui/ModalAnswers.h"
#include "ui/HeadphonesDialog.h"
#include "ui/InterfaceLanguage.h"

namespace {

using namespace tavolen;
using namespace tavolen::test;
using ui::CHeadphonesDialog;

// The dialog and SampleSound() both use this volume; the byte comparison of played and expected
// sound holds only while they agree.
constexpr int kVolume = 12000;

// One call of the dialog's m_play. The bytes are copied out of the image, which is only borrowed
// for the call.
struct Play {
    Ear ear;
    std::vector<std::uint8_t> bytes;
};

class HeadphonesDialogTest : public testing::Test {
protected:
    HeadphonesDialogTest()
    {
        dialog.m_volume = kVolume;
        dialog.m_play = [this](const WaveImage& image, Ear ear) {
            plays.push_back({ear, {image.bytes().begin(), image.bytes().end()}});
            // The play is pushed first, so size() - 1 is its own index: the first play takes
            // outcomes[0], the second outcomes[1]. A list that is not empty therefore needs an
            // entry for each play made, and clearing plays starts again at its first entry.
            return outcomes.empty() ? PlayOutcome::Played : outcomes[plays.size() - 1];
        };
    }

    // Runs the dialog; once it is up, presses the check button `checks` times, then does `close`.
    int Run(int checks, const std::function<void()>& close)
    {
        // `close` has to end the dialog, as the result comes back only when the modal loop is
        // over.
        return RunModallyAnd(dialog, wxPoint(5, 5), [&] {
            for (int i = 0; i < checks; ++i) {
                wxCommandEvent click(wxEVT_BUTTON, res::IDC_PLAY_LEFT_RIGHT);
                // An event made by hand carries no sender, so the button is set as its source as
                // in a real click.
                click.SetEventObject(dialog.Control(res::IDC_PLAY_LEFT_RIGHT));
                dialog.Control(res::IDC_PLAY_LEFT_RIGHT)->GetEventHandler()->ProcessEvent(click);
            }
            close();
        });
    }

    static std::vector<std::uint8_t> SampleSound()
    {
        WaveImage image = WaveImage::Allocate(kSampleSoundCapacity);
        BuildSampleSound(image, kVolume);
        return {image.bytes().begin(), image.bytes().end()};
    }

    // Declared before the dialog, so it is in place while the dialog is constructed and outlives
    // it.
    ModalAnswers boxes;
    CHeadphonesDialog dialog;
    std::vector<Play> plays;
    std::vector<PlayOutcome> outcomes;  // per play; empty: every play is Played
};

TEST_F(HeadphonesDialogTest, NamesTheEarAndPlaysTheSampleLeftThenRight)
{
    // The ear under test changes only the notice: the check goes left, then right, for both.
    for (Ear ear : {Ear::Left, Ear::Right}) {
        SCOPED_TRACE(ear == Ear::Left ? "left" : "right");
        plays.clear();
        dialog.m_ear = ear;
        std::string intro;
        EXPECT_EQ(Run(2,
                      [&] {
                          // Read while the dialog is up and compared after Run() has returned.
                          intro = Utf8(dialog.Control<wxStaticText>(res::IDC_EAR_INTRO)->GetLabel());
                          // Start has the focus: Enter goes on with the check.
                          EXPECT_EQ(FocusedId(), res::IDOK);
                          wxUIActionSimulator().Char(WXK_RETURN);
                      }),
                  res::IDOK);
        EXPECT_EQ(intro, Utf8(ui::Tr(ear == Ear::Left ? res::text::kHeadphonesLeft : res::text::kHeadphonesRight)));
        const auto sample = SampleSound();
        // Two presses of two sides each: plays 0 and 2 are left, 1 and 3 right.
        ASSERT_EQ(plays.size(), 4u);
        for (std::size_t i = 0; i < plays.size(); ++i) {
            EXPECT_EQ(plays[i].ear, i % 2 == 0 ? Ear::Left : Ear::Right) << "play " << i;
            EXPECT_EQ(plays[i].bytes, sample) << "play " << i;
        }
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(HeadphonesDialogTest, ACheckThatCannotSoundIsToldAndStopsThere)
{
    for (PlayOutcome failure : {PlayOutcome::NoOutput, PlayOutcome::Broken}) {
        plays.clear();
        boxes.boxes.clear();
        // The second entry would let a right side play succeed, so a single recorded play shows
        // that the check stopped after the left one failed.
        outcomes = {failure, PlayOutcome::Played};
        Run(1, [] { wxUIActionSimulator().Char(WXK_ESCAPE); });
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].ear, Ear::Left);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, Utf8(ui::Tr(res::text::kLeftRightFailed)));
        EXPECT_TRUE(boxes.boxes[0].style & wxICON_STOP);
    }
    // The right side failing is told as well.
    plays.clear();
    boxes.boxes.clear();
    // Play 0 on the left sounds and play 1 on the right fails: two plays, but one message.
    outcomes = {PlayOutcome::Played, PlayOutcome::NoOutput};
    Run(1, [] { wxUIActionSimulator().Char(WXK_ESCAPE); });
    EXPECT_EQ(plays.size(), 2u);
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(HeadphonesDialogTest, EscAndTheCloseBoxGoBackWithoutStarting)
{
    EXPECT_EQ(Run(0, [] { wxUIActionSimulator().Char(WXK_ESCAPE); }), res::IDCANCEL);
    EXPECT_EQ(Run(0, [this] { dialog.Close(); }), res::IDCANCEL);
    EXPECT_TRUE(plays.empty());
}

TEST_F(HeadphonesDialogTest, ControlsMatchTheTemplateAndEveryTextFits)
{
    ExpectLayoutMatchesTemplate(dialog);
    Run(0, [this] {
        ExpectTabCycle(dialog);
        // The cancel button exists but stays hidden; Esc still ends the dialog with its id.
        EXPECT_FALSE(dialog.Control(res::IDCANCEL)->IsShown());
        for (wxWindow* child : dialog.GetChildren()) {
            auto* label = dynamic_cast<wxStaticText*>(child);
            if (!label)
                continue;
            wxClientDC dc(&dialog);
            dc.SetFont(dialog.GetFont());
            // The extent breaks lines only at newlines in the label: the widest line gives x, all
            // lines together y. Text relying on automatic wrapping would measure too wide.
            const wxSize text = dc.GetMultiLineTextExtent(label->GetLabel());
            EXPECT_LE(text.x, label->GetSize().x) << Utf8(label->GetLabel());
            EXPECT_LE(text.y, label->GetSize().y) << Utf8(label->GetLabel());
        }
        wxUIActionSimulator().Char(WXK_ESCAPE);
    });
}

TEST(HeadphonesDialog, WithoutMemoryForTheCheckSoundTheNoticeStillServes)
{
    ModalAnswers boxes;
    // Set before the dialog is constructed, so that an allocation made there fails too.
    SetBlockAllocatorForTesting([](std::size_t) -> void* { return nullptr; });
    CHeadphonesDialog dialog;
    int plays = 0;
    dialog.m_play = [&](const WaveImage&, Ear) {
        ++plays;
        return PlayOutcome::Played;
    };
    // Starts as true, so the check below passes only if the button was really read as disabled.
    bool playEnabled = true;
    const int result = RunModallyAnd(dialog, wxPoint(5, 5), [&] {
        playEnabled = dialog.Control(res::IDC_PLAY_LEFT_RIGHT)->IsEnabled();
        wxUIActionSimulator().Char(WXK_RETURN);
    });
    // The allocator is shared by the whole process, so it is put back before the checks; the
    // ASSERT below may leave the test early.
    SetBlockAllocatorForTesting(nullptr);
    EXPECT_EQ(result, res::IDOK);
    EXPECT_FALSE(playEnabled);
    EXPECT_EQ(plays, 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, Utf8(ui::Tr(res::text::kOutOfMemory)));
}

}  // namespace
