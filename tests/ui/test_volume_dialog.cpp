// The speaker volume dialog on the virtual display: the two mirrored controls, the sample sound it
// hands to the player, the keys that play or end it, the painted warning, and the out-of-memory path.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "EventWait.h"
#include "LayoutCheck.h"
#include "ScreenGrab.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "sound/SampleSound.h"
#include "sound/WaveImage.h"
#include "tests/forms/PercentCases.h"
#include "ui/Contrast.h"
#include "ui/DesignPixels.h"
#include "ui/Fonts.h"
#include "ui/Icons.h"
#include "ui/InterfaceLanguage.h"
#include "ui/VolumeDialog.h"

// The volume dialog itself runs for real under the modal test hook; only the boxes it opens are
// answered by expectations.
#define wxTEST_DIALOG_HOOK_CLASS PassVolumeDialogHook
#include <wx/testing.h>

namespace {

using tavolen::WaveImage;
using tavolen::ui::CVolumeDialog;
namespace res = tavolen::res;

class PassVolumeDialogHook : public wxTestingModalHook {
public:
    using wxTestingModalHook::wxTestingModalHook;

protected:
    int Enter(wxDialog* dialog) override
    {
        return dynamic_cast<CVolumeDialog*>(dialog) ? wxID_NONE : wxTestingModalHook::Enter(dialog);
    }
    // wx would open an assertion box, itself modal, and the test would hang.
    void ReportFailure(const wxString& message) override { ADD_FAILURE() << message.utf8_string(); }
};

constexpr int kLeftOpen = -100;

using tavolen::test::Grab;
using tavolen::test::MouseDown;
using tavolen::test::MouseUp;
using tavolen::test::TypeText;
using tavolen::test::Utf8;
using tavolen::test::WaitFor;

struct Played {
    std::vector<std::uint8_t> bytes;
    bool busy = false;
};

// A dialog with a recording player, run modally; `body` runs inside its modal loop once it is on
// screen with the pointer over it (no window manager: the keyboard follows the pointer).
class VolumeDialogTest : public testing::Test {
protected:
    VolumeDialogTest()
    {
        dialog.m_play = [this](const WaveImage& image) {
            played.push_back({{image.bytes().begin(), image.bytes().end()}, wxIsBusy()});
            return tavolen::PlayOutcome::Played;
        };
    }

    int Run(int volume, const std::function<void()>& body)
    {
        dialog.m_volume = volume;
        dialog.CallAfter([this, body] {
            EXPECT_TRUE(WaitFor("the volume dialog to be shown", [this] { return dialog.IsShownOnScreen(); }));
            sim.MouseMove(dialog.GetScreenRect().GetTopLeft() + wxPoint(4, 4));
            EXPECT_TRUE(WaitFor("the volume dialog to take the keyboard", [this] { return dialog.IsActive(); }));
            body();
            if (dialog.IsModal())
                dialog.EndModal(kLeftOpen);
        });
        return dialog.ShowModal();
    }

    wxSlider* Slider() { return dialog.Control<wxSlider>(res::IDC_VOLUME_SLIDER); }
    wxTextCtrl* Edit() { return dialog.Control<wxTextCtrl>(res::IDC_VOLUME_EDIT); }
    wxButton* Finish() { return dialog.Control<wxButton>(res::IDOK); }
    wxButton* Sample() { return dialog.Control<wxButton>(res::IDC_PLAY_SAMPLE); }

    void Focus(wxWindow* w)
    {
        w->SetFocus();
        ASSERT_TRUE(WaitFor([w] { return wxWindow::FindFocus() == w; }));
    }

    // Sends a key and waits for its outcome: GTK clicks a button a moment after Enter or a
    // mnemonic, so nothing is assumed to have happened when the key has been handed over.
    void Key(int key, const std::function<bool()>& done, int modifiers = wxMOD_NONE)
    {
        sim.Char(key, modifiers);
        EXPECT_TRUE(WaitFor(done)) << "after key " << key;
    }

    std::function<bool()> Ended()
    {
        return [this] { return !dialog.IsModal(); };
    }
    std::function<bool()> PlayedTimes(std::size_t n)
    {
        return [this, n] { return played.size() == n; };
    }

    void ExpectShows(int percent, const char* text)
    {
        EXPECT_EQ(Slider()->GetValue(), percent);
        EXPECT_EQ(dialog.m_volume, percent * 300);
        EXPECT_EQ(Utf8(Edit()->GetValue()), text);
    }

    CVolumeDialog dialog;
    std::vector<Played> played;
    wxUIActionSimulator sim;
};

std::vector<std::uint8_t> SampleAt(int volume)
{
    WaveImage image = WaveImage::Allocate(tavolen::kSampleSoundCapacity);
    tavolen::BuildSampleSound(image, volume);
    return {image.bytes().begin(), image.bytes().end()};
}

TEST_F(VolumeDialogTest, OpensOnTheFinishButtonWithSliderTicksAndTheSampleAsDefault)
{
    const int result = Run(9000, [this] {
        EXPECT_EQ(Utf8(dialog.GetTitle()), res::text::kVolumeTitle);
        // Alone on the screen at start-up, it shows the program's icon as the main window does.
        EXPECT_EQ(dialog.GetIcons().GetIconCount(), tavolen::ui::IconBundle(res::IDI_APP).GetIconCount());
        EXPECT_FALSE(dialog.GetIcons().IsEmpty());
        EXPECT_FALSE(dialog.HasFlag(wxCLOSE_BOX));
        EXPECT_FALSE(dialog.HasFlag(wxSYSTEM_MENU));
        EXPECT_EQ(wxWindow::FindFocus(), Finish());
        EXPECT_EQ(dialog.GetDefaultItem(), Sample());
        EXPECT_EQ(Slider()->GetMin(), 0);
        EXPECT_EQ(Slider()->GetMax(), 100);
        EXPECT_EQ(Slider()->GetTickFreq(), 10);
        ExpectShows(30, "30");
        Key(WXK_RETURN, Ended());
    });
    EXPECT_EQ(result, res::IDOK);
    EXPECT_EQ(dialog.m_volume, 9000);
    EXPECT_EQ(dialog.m_allocFailed, 0);
    EXPECT_TRUE(played.empty());
}

TEST(VolumeDialog, TakesTheAmplitudeBackAsAWholePercentage)
{
    const struct {
        int in, percent;
        const char* text;
    } cases[] = {{9000, 30, "30"}, {9150, 30, "30"}, {299, 0, "0"}, {0, 0, "0"}, {30000, 100, "100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        CVolumeDialog dialog;
        dialog.m_volume = c.in;
        dialog.CallAfter([&] {
            WaitFor([&] { return dialog.IsShownOnScreen(); });
            EXPECT_EQ(dialog.Control<wxSlider>(res::IDC_VOLUME_SLIDER)->GetValue(), c.percent);
            EXPECT_EQ(Utf8(dialog.Control<wxTextCtrl>(res::IDC_VOLUME_EDIT)->GetValue()), c.text);
            dialog.EndModal(res::IDCANCEL);
        });
        dialog.ShowModal();
        EXPECT_EQ(dialog.m_volume, c.percent * 300);
    }
}

TEST_F(VolumeDialogTest, LayoutFollowsTheTemplate)
{
    // Before its initialisation fills the edit box.
    tavolen::test::ExpectLayoutMatchesTemplate(dialog);
    Run(9000, [this] {
        // "50 %" sits one unit lower than "0 %" and "100 %".
        const auto label = [this](const char* text) -> wxWindow* {
            for (wxWindow* child : dialog.GetChildren()) {
                if (child->GetLabel() == tavolen::ui::Tr(text))
                    return child;
            }
            ADD_FAILURE() << "no label " << text;
            return &dialog;
        };
        const int y0 = label(res::text::kPercent0)->GetPosition().y;
        EXPECT_EQ(label(res::text::kPercent100)->GetPosition().y, y0);
        EXPECT_GT(label(res::text::kPercent50)->GetPosition().y, y0);
    });
}

TEST_F(VolumeDialogTest, EditRuleClampsWhatIsTypedAndLeavesTheText)
{
    Run(9000, [this] {
        for (const auto& c : tavolen::test::kPercentCases) {
            SCOPED_TRACE(c.text);
            // SetValue raises the same change event as typing.
            Edit()->SetValue(wxString::FromUTF8(c.text));
            ExpectShows(c.percent, c.text);
        }

        // Typed for real, key by key.
        Focus(Edit());
        Edit()->SelectAll();
        ASSERT_TRUE(TypeText("150"));
        ExpectShows(100, "150");
    });
    EXPECT_TRUE(played.empty());
}

TEST_F(VolumeDialogTest, SliderRuleFollowsKeysAndMouseAndEscKeepsTheMove)
{
    const int result = Run(9000, [this] {
        Focus(Slider());
        const struct {
            int key, percent;
            const char* text;
        } keys[] = {{WXK_RIGHT, 31, "31"}, {WXK_LEFT, 30, "30"}, {WXK_END, 100, "100"}, {WXK_HOME, 0, "0"}};
        for (const auto& k : keys) {
            SCOPED_TRACE(k.key);
            Key(k.key, [&] { return Slider()->GetValue() == k.percent; });
            ExpectShows(k.percent, k.text);
        }

        // Drag from the middle of the track past its right end.
        const wxRect r = Slider()->GetScreenRect();
        sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
        ASSERT_TRUE(MouseDown());
        EXPECT_NE(Slider()->GetValue(), 0);
        for (int x = r.x + r.width / 2; x <= r.GetRight() + 40; x += 10)
            sim.MouseMove(x, r.y + r.height / 2);
        ASSERT_TRUE(MouseUp());
        ExpectShows(100, "100");

        // The release at the end of a drag applies the rule on its own too.
        Slider()->SetValue(73);
        wxScrollEvent release(wxEVT_SCROLL_THUMBRELEASE, res::IDC_VOLUME_SLIDER, 73);
        release.SetEventObject(Slider());
        Slider()->GetEventHandler()->ProcessEvent(release);
        ExpectShows(73, "73");

        Key(WXK_ESCAPE, Ended());
    });
    EXPECT_EQ(result, res::IDCANCEL);
    EXPECT_EQ(dialog.m_volume, 73 * 300);
    EXPECT_TRUE(played.empty());
}

TEST_F(VolumeDialogTest, EnterPlaysFromTheEditAndTheSliderAndEndsOnTheFinishButton)
{
    const int result = Run(9000, [this] {
        Focus(Edit());
        Key(WXK_RETURN, PlayedTimes(1));
        Focus(Slider());
        Key(WXK_RETURN, PlayedTimes(2));
        EXPECT_TRUE(dialog.IsModal());
        Focus(Finish());
        Key(WXK_RETURN, Ended());
    });
    EXPECT_EQ(result, res::IDOK);
    EXPECT_EQ(played.size(), 2u);
}

TEST_F(VolumeDialogTest, AltPPlaysAndAltEFinishes)
{
    const int result = Run(9000, [this] {
        Focus(Slider());
        Key('p', PlayedTimes(1), wxMOD_ALT);
        Key('e', Ended(), wxMOD_ALT);
    });
    EXPECT_EQ(result, res::IDOK);
}

TEST_F(VolumeDialogTest, SamplePlaysUnderTheWaitCursorAtTheSliderVolume)
{
    Run(9000, [this] {
        Edit()->SetValue("73");
        const wxRect button = Sample()->GetScreenRect();
        sim.MouseMove(button.x + button.width / 2, button.y + button.height / 2);
        sim.MouseClick();
        EXPECT_TRUE(WaitFor(PlayedTimes(1)));
        // Rebuilt at every press: a new setting is heard at once, and 150 plays as 100.
        Edit()->SetValue("150");
        Focus(Sample());
        Key(WXK_SPACE, PlayedTimes(2));
        Edit()->SetValue("");
        Key(WXK_SPACE, PlayedTimes(3));
        EXPECT_FALSE(wxIsBusy());
    });
    ASSERT_EQ(played.size(), 3u);
    const int volumes[] = {73 * 300, 30000, 0};
    for (std::size_t i = 0; i < played.size(); ++i) {
        SCOPED_TRACE(volumes[i]);
        EXPECT_TRUE(played[i].busy);
        EXPECT_EQ(played[i].bytes, SampleAt(volumes[i]));
    }
    // Position 0 is a second of silence, still played.
    EXPECT_EQ(played[2].bytes.size(), tavolen::kWaveHeaderSize + 2 * tavolen::kSampleSoundSamples);
    EXPECT_EQ(dialog.m_volume, 0);
}

struct RedPixels {
    int count = 0;
    wxRect bounds;
};

RedPixels FindRed(const wxImage& image)
{
    RedPixels red;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.GetRed(x, y) > 150 && image.GetGreen(x, y) < 90 && image.GetBlue(x, y) < 90) {
                red.bounds = red.count++ ? red.bounds.Union(wxRect(x, y, 1, 1)) : wxRect(x, y, 1, 1);
            }
        }
    }
    return red;
}

TEST_F(VolumeDialogTest, WarningIsPaintedInTheGroupBoxBelowTheSampleButtonAndAfterBeingCovered)
{
    Run(9000, [this] {
        const wxRect client(dialog.ClientToScreen(wxPoint(0, 0)), dialog.GetClientSize());
        const wxImage shown = Grab(client);
        const RedPixels red = FindRed(shown);
        ASSERT_GT(red.count, 200);

        const wxPoint origin = tavolen::ui::DesignPixelsToPixels(dialog, 30, 195);
        wxMemoryDC measure;
        measure.SetFont(tavolen::ui::WarningFont());
        const wxRect cell(origin, measure.GetTextExtent(wxString::FromUTF8(res::text::kVolumeWarning)));
        EXPECT_TRUE(cell.Contains(red.bounds))
            << "red at " << red.bounds.x << "," << red.bounds.y << " " << red.bounds.width << "x" << red.bounds.height;
        EXPECT_GT(red.bounds.y, Sample()->GetRect().GetBottom());
        const wxRect group = dialog.DialogToPixels({7, 7, 261, 141});
        EXPECT_TRUE(group.Contains(cell));
        EXPECT_LT(cell.GetRight(), group.x + group.width / 2 + group.width / 4);
        // Some stroke pixels carry the colour itself, not only its anti-aliased edges: the red,
        // as dark as the background needs it to be readable.
        const wxColour ink = tavolen::ui::ReadableOn(wxColour(240, 0, 0), dialog.GetBackgroundColour(),
                                                     tavolen::ui::kTextContrast);
        int exact = 0;
        for (int y = cell.y; y <= cell.GetBottom(); ++y)
            for (int x = cell.x; x <= cell.GetRight(); ++x)
                exact += shown.GetRed(x, y) == ink.Red() && shown.GetGreen(x, y) == ink.Green() &&
                         shown.GetBlue(x, y) == ink.Blue();
        EXPECT_GT(exact, 20);
        // The opaque cell is the dialog's own colour: its corner matches the dialog beside it.
        const auto rgb = [&](wxPoint p) {
            return wxColour(shown.GetRed(p.x, p.y), shown.GetGreen(p.x, p.y), shown.GetBlue(p.x, p.y));
        };
        EXPECT_EQ(rgb(cell.GetTopLeft()), rgb(cell.GetTopLeft() - wxPoint(4, 0)));

        auto* cover = new wxFrame(nullptr, wxID_ANY, "", client.GetTopLeft(), client.GetSize(),
                                  wxFRAME_NO_TASKBAR | wxBORDER_NONE);
        cover->SetBackgroundColour(*wxBLUE);
        cover->Show();
        EXPECT_TRUE(WaitFor([&] { return FindRed(Grab(client)).count == 0; }));
        cover->Destroy();
        EXPECT_TRUE(WaitFor([&] { return FindRed(Grab(client)).count == red.count; }));
    });
}

// Fails only the sample block, so the dialog's own path is what is seen.
void* FailSampleBlock(std::size_t size)
{
    return size == tavolen::kSampleSoundCapacity ? nullptr : std::malloc(size);
}

class ExpectOutOfMemoryBox : public wxExpectModalBase<wxMessageDialog, ExpectOutOfMemoryBox> {
public:
    explicit ExpectOutOfMemoryBox(std::function<void(wxWindow* owner)> whileShown)
        : m_whileShown(std::move(whileShown))
    {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        EXPECT_EQ(Utf8(box->GetMessage()), res::LoadString(res::IDS_OUT_OF_MEMORY));
        EXPECT_EQ(Utf8(box->GetTitle()), res::LoadString(res::IDS_APP_TITLE));
        EXPECT_TRUE(box->GetMessageDialogStyle() & wxICON_ERROR);
        EXPECT_EQ(box->GetMessageDialogStyle() & (wxYES_NO | wxCANCEL), 0);
        m_whileShown(box->GetParent());
        return wxID_OK;
    }

private:
    std::function<void(wxWindow*)> m_whileShown;
};

TEST_F(VolumeDialogTest, OutOfMemoryIsReportedAndTheDialogEndsAsCancelWithoutPlaying)
{
    struct RestoreAllocator {
        ~RestoreAllocator() { tavolen::SetBlockAllocatorForTesting(nullptr); }
    } restore;
    tavolen::SetBlockAllocatorForTesting(FailSampleBlock);

    dialog.m_volume = 9150;
    int result = 0;
    bool pressed = false;
    wxTEST_DIALOG(result = dialog.ShowModal(), ExpectOutOfMemoryBox([&](wxWindow* owner) {
                      EXPECT_EQ(owner, &dialog);
                      // Pressed before the dialog's close request arrives.
                      dialog.CallAfter([&] {
                          wxCommandEvent click(wxEVT_BUTTON, res::IDC_PLAY_SAMPLE);
                          click.SetEventObject(Sample());
                          Sample()->GetEventHandler()->ProcessEvent(click);
                          pressed = true;
                      });
                  }));
    EXPECT_EQ(result, res::IDCANCEL);
    EXPECT_EQ(dialog.m_allocFailed, 1);
    EXPECT_EQ(dialog.m_volume, 9000);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(played.empty());
}

}  // namespace
