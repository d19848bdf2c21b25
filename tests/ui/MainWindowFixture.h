#pragma once
// What the main window's tests share: check services that record instead of playing, the window's
// state as it was when each sound started, expectations for the dialogs the window opens, and
// ways to let queued events through. No dialog ever waits for a click: one that no expectation
// takes is cancelled and fails the test.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "EventWait.h"
#include "LayoutCheck.h"
#include "check/CheckRun.h"
#include "res/ResourceIds.h"
#include "ui/MainDialog.h"
#include "ui/VolumeDialog.h"

namespace tavolen::test {

class ReportingModalHook;
}  // namespace tavolen::test
#define wxTEST_DIALOG_HOOK_CLASS tavolen::test::ReportingModalHook
#include <wx/testing.h>

namespace tavolen::test {

// The hook of wxTEST_DIALOG, failing the test instead of asserting, and cancelling a dialog that
// was not expected instead of showing it.
class ReportingModalHook : public wxTestingModalHook {
public:
    using wxTestingModalHook::wxTestingModalHook;

protected:
    int Enter(wxDialog* dialog) override
    {
        const int result = wxTestingModalHook::Enter(dialog);
        return result == wxID_NONE ? res::IDCANCEL : result;
    }
    void ReportFailure(const wxString& message) override { ADD_FAILURE() << message.utf8_string(); }
};

// Outside wxTEST_DIALOG: every modal dialog but the main window itself is a failure, cancelled at
// once, unless the test lets them run for real.
class NoUnexpectedDialogs : public wxModalDialogHook {
public:
    NoUnexpectedDialogs() { Register(); }
    ~NoUnexpectedDialogs() override { Unregister(); }

    bool letRun = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (letRun || dynamic_cast<ui::CMainDialog*>(dialog))
            return wxID_NONE;
        ADD_FAILURE() << "unexpected modal dialog \"" << dialog->GetTitle().utf8_string() << "\"";
        return res::IDCANCEL;
    }
    void Exit(wxDialog*) override {}
};

// A dialog of type T, handed to `onShown` instead of being shown; its result is what ShowModal
// returns.
template <class T>
class ExpectDialog : public wxExpectModalBase<T, ExpectDialog<T>> {
public:
    explicit ExpectDialog(std::function<int(T&)> onShown)
        : m_onShown(std::move(onShown))
    {}

protected:
    int OnInvoked(T* dialog) const override { return m_onShown(*dialog); }

private:
    std::function<int(T&)> m_onShown;
};

// Runs `dialog` modally, puts the pointer at `pointer` (client coordinates; with no window manager
// the keyboard follows it) once the dialog is up, then does `action`, and gives the result of the
// run. A dialog that does not close ends after a few seconds with -1.
inline int RunModallyAnd(wxDialog& dialog, wxPoint pointer, const std::function<void()>& action)
{
    wxTimer watchdog;
    watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog.EndModal(-1); });
    watchdog.StartOnce(5000);
    dialog.CallAfter([&] {
        WaitFor("the dialog to be shown", [&] { return dialog.IsShownOnScreen(); });
        wxUIActionSimulator& simulator = Simulator();
        simulator.MouseMove(dialog.ClientToScreen(pointer));
        WaitFor("the dialog to take the keyboard", [&] { return dialog.IsActive(); });
        action();
    });
    return dialog.ShowModal();
}

// Image sizes tell the sounds apart.
inline constexpr std::size_t kTwoSecondImage = 44 + 2 * 96000;  // sequence, tone, silence
inline constexpr std::size_t kChimeImage = 44 + 2 * 24000;
inline constexpr std::size_t kBuzzImage = 44 + 2 * 32000;

inline constexpr int kFrequencyButtons[] = {res::IDC_UP_1K, res::IDC_DOWN_1K, res::IDC_UP_100, res::IDC_DOWN_100,
                                            res::IDC_UP_10, res::IDC_DOWN_10, res::IDC_SET_8K, res::IDC_SET_16K};
inline constexpr int kAnswerButtons[] = {res::IDC_COUNT_1, res::IDC_COUNT_2, res::IDC_COUNT_3,
                                         res::IDC_COUNT_4, res::IDC_COUNT_5, res::IDC_DONT_KNOW};
inline constexpr int kIdleOnlyItems[] = {res::ID_SOUND_VOLUME, res::ID_SOUND_CONTINUOUS, res::ID_SOUND_SILENCE};
inline constexpr int kAlwaysItems[] = {res::ID_FILE_MAKE_WAVE, res::ID_FILE_EXIT, res::ID_SOUND_AUTO_CHANGE,
                                       res::ID_HELP_USAGE, res::ID_HELP_ABOUT};

// What the window showed at one moment.
struct WindowState {
    std::map<int, bool> buttons;  // enabled, by id
    std::map<int, bool> items;    // menu items enabled, by id
    bool busyCursor = false;
    ui::VerdictMark mark = ui::VerdictMark::None;
    RunState state = RunState::Idle;
};

inline WindowState CaptureState(ui::CMainDialog& dialog)
{
    WindowState s;
    for (int id : kFrequencyButtons)
        s.buttons[id] = dialog.Control(id)->IsEnabled();
    for (int id : kAnswerButtons)
        s.buttons[id] = dialog.Control(id)->IsEnabled();
    for (int id : {res::IDC_START, res::IDC_RESET, res::IDOK})
        s.buttons[id] = dialog.Control(id)->IsEnabled();
    for (int id : kIdleOnlyItems)
        s.items[id] = dialog.Menu().IsEnabled(id);
    for (int id : kAlwaysItems)
        s.items[id] = dialog.Menu().IsEnabled(id);
    s.busyCursor = wxIsBusy();
    s.mark = dialog.Panel().Mark();
    if (dialog.Run())
        s.state = dialog.Run()->state();
    return s;
}

struct PlayedSound {
    std::size_t size = 0;
    std::vector<std::uint8_t> bytes;
    WindowState shown;
};

// Owns a main window driven by recording services, initialised with the volume dialog answered.
class MainWindowTest : public testing::Test {
protected:
    // The services the window gets: the player and the pauses record, the random numbers come from
    // `random` (0 by default: one tone, in the first slot).
    CheckServices RecordingServices()
    {
        CheckServices services;
        services.play = [this](const WaveImage& image) {
            PlayedSound sound;
            sound.size = image.size();
            sound.bytes.assign(image.bytes().begin(), image.bytes().end());
            if (dialog)  // a key may still arrive while the test ends
                sound.shown = CaptureState(*dialog);
            played.push_back(std::move(sound));
            if (onPlay)
                onPlay(played.back());
            return PlayOutcome::Played;
        };
        services.pause = [this](std::chrono::milliseconds duration) { pauses.push_back(duration); };
        services.seed = [] {};
        services.random = [this] { return random(); };
        return services;
    }

    // Constructs the window and runs its start-up with the volume dialog answered by `volume`.
    void Open(int volume = 9000, CheckServices services = {})
    {
        dialog = new ui::CMainDialog(services.play ? std::move(services) : RecordingServices());
        dialog->m_openHelp = [this] { ++helpOpened; };
        wxTEST_DIALOG(dialog->Initialise(), ExpectDialog<ui::CVolumeDialog>([volume](ui::CVolumeDialog& d) {
                          d.m_volume = volume;
                          return res::IDOK;
                      }));
        ASSERT_NE(dialog->Run(), nullptr);
    }

    // Shows the window (without a modal run) and puts the keyboard focus into it.
    void ShowWithFocus()
    {
        dialog->Show();
        dialog->Raise();
        ASSERT_TRUE(WaitFor("the main window to be shown", [this] { return dialog->IsShownOnScreen(); }));
        wxUIActionSimulator& simulator = Simulator();
        // Over the results panel, where no tooltip appears.
        simulator.MouseMove(dialog->ClientToScreen(dialog->Panel().Geometry().frequencyOrigin));
        ASSERT_TRUE(WaitFor("the main window to take the keyboard", [this] { return dialog->IsActive(); }));
        dialog->Control(res::IDC_START)->SetFocus();
        ASSERT_TRUE(WaitFor("the focus on the start button", [] { return FocusedId() == res::IDC_START; }));
    }

    void TearDown() override { DestroyWindow(); }

    // Destroys the window and waits until it is gone.
    void DestroyWindow()
    {
        if (dialog) {
            // What is still queued for the window is handled while it exists.
            dialog->Hide();
            wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
            wxWindow* const gone = dialog;
            dialog->Destroy();
            dialog = nullptr;
            WaitFor("the main window to be destroyed", [gone] { return !wxTopLevelWindows.Find(gone); });
        }
    }

    NoUnexpectedDialogs noUnexpectedDialogs;
    ui::CMainDialog* dialog = nullptr;  // destroyed after each test
    std::vector<PlayedSound> played;
    std::vector<std::chrono::milliseconds> pauses;
    std::function<int()> random = [] { return 0; };
    std::function<void(const PlayedSound&)> onPlay;
    int helpOpened = 0;
};

}  // namespace tavolen::test
