// Leaving a dialog while its sound is stuck: Esc, or a close request as the close box sends it,
// stops the sound through its stop token and ends the dialog's modal run at once, instead of
// waiting in the queue behind a sound that may never end. Afterwards nothing is left in the
// leaving state, so the next dialog and sound run as usual.

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <dlfcn.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>

#include "EventWait.h"
#include "res/ResourceIds.h"
#include "ui/UiPlayback.h"
#include "ui/VolumeDialog.h"

// Last: Xlib's macros (None, True, ...) would break the headers above.
#include <X11/Xlib.h>

namespace {

using namespace tavolen;
using namespace tavolen::test;
using namespace std::chrono_literals;

// A sample sound that never ends by itself: it waits for its stop token (up to a limit that only
// a failing test reaches), after `meanwhile` has asked to leave from outside the UI thread.
struct StuckSound {
    std::function<void()> meanwhile;
    std::atomic<bool> stopped{false};

    PlayOutcome operator()(const WaveImage&)
    {
        ui::RunWhileRepainting([this](std::stop_token stop) {
            meanwhile();
            const auto end = std::chrono::steady_clock::now() + 10s;
            while (!stop.stop_requested() && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(5ms);
            stopped = stop.stop_requested();
        });
        return PlayOutcome::Broken;
    }
};

template <typename F>
F* Loaded(const char* name)
{
    return reinterpret_cast<F*>(dlsym(RTLD_DEFAULT, name));
}

// The X window of a shown top-level window; GDK and X are the process's own, loaded by wx.
unsigned long XWindowOf(wxWindow& window)
{
    const auto getWindow = Loaded<void*(void*)>("gtk_widget_get_window");
    const auto getXid = Loaded<unsigned long(void*)>("gdk_x11_window_get_xid");
    return getWindow && getXid ? getXid(getWindow(window.GetHandle())) : 0;
}

// What a window manager sends when the close box is clicked, over a connection of its own.
void SendCloseRequest(unsigned long window)
{
    const auto openDisplay = Loaded<decltype(XOpenDisplay)>("XOpenDisplay");
    const auto internAtom = Loaded<decltype(XInternAtom)>("XInternAtom");
    const auto sendEvent = Loaded<decltype(XSendEvent)>("XSendEvent");
    const auto closeDisplay = Loaded<decltype(XCloseDisplay)>("XCloseDisplay");
    ASSERT_TRUE(openDisplay && internAtom && sendEvent && closeDisplay);
    ASSERT_NE(window, 0u);
    Display* display = openDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = internAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(internAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    sendEvent(display, window, False, NoEventMask, &event);
    closeDisplay(display);
}

// Runs the volume dialog modally, presses its sample button once it is on screen, and returns
// the dialog's result; `window` receives its X window first.
int RunWithStuckSample(StuckSound& sound, unsigned long* window = nullptr)
{
    ui::CVolumeDialog dialog;
    dialog.m_volume = 9000;
    dialog.m_play = [&sound](const WaveImage& image) { return sound(image); };
    dialog.CallAfter([&dialog, window] {
        EXPECT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); }));
        if (window)
            *window = XWindowOf(dialog);
        // Without a window manager the keyboard follows the pointer.
        wxUIActionSimulator().MouseMove(dialog.ClientToScreen(wxPoint(5, 5)));
        WaitFor([&] { return wxWindow::FindFocus() != nullptr; }, 1s);
        wxCommandEvent click(wxEVT_BUTTON, res::IDC_PLAY_SAMPLE);
        dialog.ProcessWindowEvent(click);
    });
    return dialog.ShowModal();
}

TEST(LeaveMidSound, EscEndsTheDialogAndStopsTheSound)
{
    StuckSound sound;
    sound.meanwhile = [] { EXPECT_EQ(std::system("xdotool key Escape"), 0); };
    EXPECT_EQ(RunWithStuckSample(sound), res::IDCANCEL);
    EXPECT_TRUE(sound.stopped);
    EXPECT_FALSE(ui::LeavingADialog());
}

TEST(LeaveMidSound, TheCloseBoxEndsTheDialogAndStopsTheSound)
{
    StuckSound sound;
    unsigned long window = 0;
    sound.meanwhile = [&window] { SendCloseRequest(window); };
    EXPECT_EQ(RunWithStuckSample(sound, &window), res::IDCANCEL);
    EXPECT_TRUE(sound.stopped);
    EXPECT_FALSE(ui::LeavingADialog());
}

}  // namespace
