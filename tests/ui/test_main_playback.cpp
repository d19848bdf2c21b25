// Synchronous playback in the windows: while a sound plays the window repaints (the mark shows)
// and keys wait; afterwards they are handled in order, so a digit typed during the sequence
// answers it and Space typed during the chime starts the next check. The keys come from outside
// the program (xdotool), as a listener's would.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "MainWindowFixture.h"
#include "res/ResourceIds.h"
#include "tests/support/TempFolder.h"
#include "ui/AnswerDialog.h"
#include "ui/UiPlayback.h"

namespace {

using namespace tavolen;
using namespace tavolen::test;
using namespace std::chrono_literals;

// Types keys into the window that has the keyboard focus, from another process.
void TypeFromOutside(const char* keys)
{
    const std::string command = std::string("xdotool key --delay 20 ") + keys;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

bool WaitInWorker(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class Canvas : public wxWindow {
public:
    explicit Canvas(wxWindow* parent)
        : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(200, 200))
    {
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            ++paints;
        });
    }
    std::atomic<int> paints{0};
};

TEST(UiPlayback, RepaintsWhileTheWorkRunsAndLeavesKeysForAfterwardsInOrder)
{
    wxFrame frame(nullptr, wxID_ANY, "playback", wxDefaultPosition, wxSize(300, 300));
    auto* canvas = new Canvas(&frame);
    std::string typed;
    std::atomic<int> keys{0};
    frame.Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& e) {
        typed += static_cast<char>(e.GetKeyCode());
        ++keys;
    });
    frame.Show();
    ASSERT_TRUE(WaitFor([&] { return frame.IsShownOnScreen(); }));
    wxUIActionSimulator().MouseMove(frame.ClientToScreen(wxPoint(100, 100)));
    canvas->SetFocus();
    ASSERT_TRUE(WaitFor("the focus on the canvas", [&] { return wxWindow::FindFocus() == canvas; }));

    canvas->Refresh();
    const int paintsBefore = canvas->paints;
    bool repainted = false;
    int keysMeanwhile = -1;
    ui::RunWhileRepainting([&] {
        TypeFromOutside("a b c");
        repainted = WaitInWorker([&] { return canvas->paints > paintsBefore; }, 2s);
        std::this_thread::sleep_for(200ms);
        keysMeanwhile = keys;
    });
    EXPECT_TRUE(repainted);
    EXPECT_EQ(keysMeanwhile, 0);
    EXPECT_TRUE(WaitFor([&] { return keys == 3; }));
    EXPECT_EQ(typed, "ABC");
}

TEST(UiPlayback, AFailureInTheWorkReachesTheCaller)
{
    EXPECT_THROW(ui::RunWhileRepainting([] { throw std::runtime_error("device gone"); }), std::runtime_error);
}

class PlaybackInTheWindow : public MainWindowTest {
protected:
    // Each sound "plays" for a while on a worker thread, as the real player does; `during` runs
    // there meanwhile.
    CheckServices PlayingServices(std::function<void(std::size_t size)> during)
    {
        CheckServices services = RecordingServices();
        services.play = [this, record = services.play, during](const WaveImage& image) {
            record(image);
            focusDuringSound.push_back(wxWindow::FindFocus());
            ui::RunWhileRepainting([&] {
                if (during)
                    during(image.size());
                std::this_thread::sleep_for(300ms);
            });
            return PlayOutcome::Played;
        };
        services.pause = ui::PauseInUi;
        return services;
    }

    std::vector<wxWindow*> focusDuringSound;
};

TEST_F(PlaybackInTheWindow, ADigitDuringTheSequenceAnswersItAndSpaceDuringTheChimeStartsTheNext)
{
    int sequences = 0, chimes = 0;
    Open(9000, PlayingServices([&](std::size_t size) {
             if (size == kTwoSecondImage && ++sequences == 1)
                 TypeFromOutside("1");  // one tone played: the right answer
             if (size == kChimeImage && ++chimes == 1)
                 TypeFromOutside("space");
         }));
    ShowWithFocus();
    ASSERT_EQ(FocusedId(), res::IDC_START);

    // Space on the focused start button, which goes grey while the sequence plays.
    PressKey(WXK_SPACE);
    CheckRun& run = *dialog->Run();
    ASSERT_TRUE(WaitFor([&] { return run.trials() == 2 && run.state() == RunState::AwaitingAnswer; }, 5s))
        << "trials " << run.trials() << ", state " << static_cast<int>(run.state());
    EXPECT_EQ(run.correct(), 1);
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[1].size, kChimeImage);

    // The focus never left the window, though the button that had it was disabled.
    for (wxWindow* focus : focusDuringSound) {
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->GetParent(), dialog);
    }
    // It goes back to the start button once that is enabled again.
    dialog->RunCommand(res::IDC_COUNT_1);
    EXPECT_EQ(FocusedId(), res::IDC_START);
}

// Counts the red pixels of a screenshot inside and outside a screen rectangle.
std::pair<int, int> RedPixels(const std::string& file, const wxRect& inside, const wxRect& window)
{
    wxImage image;
    if (!image.LoadFile(file, wxBITMAP_TYPE_PNG))
        return {-1, -1};
    int in = 0, out = 0;
    for (int y = window.y; y < window.GetBottom(); ++y) {
        for (int x = window.x; x < window.GetRight(); ++x) {
            if (image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80)
                ++(inside.Contains(x, y) ? in : out);
        }
    }
    return {in, out};
}

TEST_F(PlaybackInTheWindow, TheMarkShowsWhileTheVerdictSoundPlays)
{
    wxImage::AddHandler(new wxPNGHandler);
    const TempFolder folder("tavolen-mark");
    const std::string shot = (folder / "screen.png").string();
    wxRect area, window;
    std::pair<int, int> red{-1, -1};  // inside and outside the frequency area, while the sound plays
    Open(9000, PlayingServices([&](std::size_t size) {
             if (size == kChimeImage || size == kBuzzImage) {
                 // The sound lasts until the mark has reached the screen, or the limit.
                 WaitInWorker(
                     [&] {
                         const std::string command = "import -window root png:" + shot;
                         EXPECT_EQ(std::system(command.c_str()), 0);
                         red = RedPixels(shot, area, window);
                         return red.first > 200;
                     },
                     3s);
             }
         }));
    ShowWithFocus();
    area = wxRect(dialog->ClientToScreen(dialog->Panel().Geometry().frequencyArea.GetPosition()),
                  dialog->Panel().Geometry().frequencyArea.GetSize());
    window = wxRect(dialog->ClientToScreen(wxPoint(0, 0)), dialog->GetClientSize());

    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "circle" : "cross");
        red = {-1, -1};
        dialog->RunCommand(res::IDC_START);
        if (right) {
            dialog->RunCommand(res::IDC_COUNT_1);
        } else {
            wxTEST_DIALOG(dialog->RunCommand(res::IDC_COUNT_2),
                          ExpectDialog<ui::CAnswerDialog>([](ui::CAnswerDialog&) { return res::IDOK; }));
        }
        EXPECT_GT(red.first, 200) << "the mark was not on the screen while the sound played";
        EXPECT_EQ(red.second, 0);
    }
}

}  // namespace
