#pragma once
// Letting queued events through in window tests until an observable outcome, never for a fixed
// time and never blocking on a dialog: every wait has a deadline that only bounds a hang.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace tavolen::test {

inline std::string Utf8(const wxString& s)
{
    return s.utf8_string();
}

inline constexpr std::chrono::milliseconds kWaitLimit = std::chrono::seconds(5);

// One simulator for all: making one waits a moment on GTK.
inline wxUIActionSimulator& Simulator()
{
    static wxUIActionSimulator simulator;
    return simulator;
}

// Handles events until `done` holds or the limit passes; false on the limit.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = kWaitLimit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_ALL);
        wxMilliSleep(2);
    }
    return true;
}

// As above, and a test failure naming what did not happen.
inline bool WaitFor(const std::string& what, const std::function<bool()>& done,
                    std::chrono::milliseconds limit = kWaitLimit)
{
    if (WaitFor(done, limit))
        return true;
    ADD_FAILURE() << "timed out waiting for " << what;
    return false;
}

inline int FocusedId()
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus ? focus->GetId() : 0;
}

// Counts the input that reaches any window of the program: releases of keys other than
// modifiers, and presses and releases of the left mouse button. A key press has been handled once
// its release has arrived, since the window system delivers them in order.
class InputArrivals : public wxEventFilter {
public:
    static InputArrivals& Get()
    {
        // Never removed: it outlives every test, and wx's filter list must not outlive it.
        static InputArrivals* arrivals = new InputArrivals;
        return *arrivals;
    }
    int keyReleases = 0;
    int buttonPresses = 0;
    int buttonReleases = 0;

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_LEFT_DOWN)
            ++buttonPresses;
        else if (type == wxEVT_LEFT_UP)
            ++buttonReleases;
        else if (type == wxEVT_KEY_UP && !IsModifier(static_cast<wxKeyEvent&>(event).GetKeyCode()))
            ++keyReleases;
        return Event_Skip;
    }

private:
    InputArrivals() { wxEvtHandler::AddFilter(this); }
    static bool IsModifier(int code)
    {
        return code == WXK_SHIFT || code == WXK_ALT || code == WXK_CONTROL || code == WXK_RAW_CONTROL ||
               code == WXK_WINDOWS_LEFT || code == WXK_WINDOWS_RIGHT;
    }
};

// Sends input with `send` and waits until `counter` of InputArrivals has gone up, then lets what
// its handlers queued be handled. False (and a failure naming `what`) when no window of the
// program received it, as when nothing has the keyboard focus.
inline bool SendAndWait(const std::string& what, int InputArrivals::*counter, const std::function<void()>& send)
{
    InputArrivals& arrivals = InputArrivals::Get();
    const int before = arrivals.*counter;
    send();
    if (!WaitFor(what + " to reach the program", [&] { return arrivals.*counter > before; }))
        return false;
    wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
    return true;
}

// Presses a key through the window system, as a listener does, on the window with the keyboard
// focus, and waits until the program has handled it.
inline bool PressKey(int key, int modifiers = wxMOD_NONE)
{
    return SendAndWait("key " + std::to_string(key), &InputArrivals::keyReleases,
                       [&] { Simulator().Char(key, modifiers); });
}

// Types `text` key by key and waits until the program has handled every key.
inline bool TypeText(const std::string& text)
{
    for (char c : text) {
        if (!PressKey(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// Presses or releases the left mouse button where the pointer is, and waits for its arrival.
inline bool MouseDown()
{
    return SendAndWait("a mouse press", &InputArrivals::buttonPresses, [] { Simulator().MouseDown(); });
}
inline bool MouseUp()
{
    return SendAndWait("a mouse release", &InputArrivals::buttonReleases, [] { Simulator().MouseUp(); });
}
inline bool Click()
{
    return MouseDown() && MouseUp();
}

// The shown dialog of type T, or null.
template <class T>
T* ShownDialog()
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<T*>(window); dialog && dialog->IsShownOnScreen())
            return dialog;
    }
    return nullptr;
}

// True while a modal dialog other than `except` runs.
inline bool ModalDialogOpen(const wxWindow* except = nullptr)
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog != except && dialog->IsModal())
            return true;
    }
    return false;
}

// One step of a scripted use of the program: `action` runs once `ready` holds.
struct Step {
    std::string awaited;  // what `ready` waits for, for the failure message
    std::function<bool()> ready;
    std::function<void()> action;
};

// Runs the steps in order, each once its condition holds, and then waits for `done`. The steps
// run from a timer, so they also go on while a popup menu or a modal dialog runs its own event
// loop inside an earlier step's action. On the limit the condition still awaited is reported and
// whatever popup or dialog is still open is closed with Esc or ended, so that the test goes on.
inline bool RunSteps(const std::vector<Step>& steps, const std::string& outcome, const std::function<bool()>& done,
                     std::chrono::milliseconds limit = kWaitLimit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    std::size_t next = 0;
    bool inAction = false;
    bool timedOut = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (inAction)
            return;
        if (std::chrono::steady_clock::now() > end) {
            timedOut = true;
            for (wxWindow* window : wxTopLevelWindows) {
                if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
            }
            // A popup menu holds the keyboard; Esc closes it. Seldom, so that the loop of the
            // popup or of the test's wait finds a moment with nothing to do and returns.
            Simulator().Char(WXK_ESCAPE);
            timer.Start(250);
            return;
        }
        while (next < steps.size() && steps[next].ready()) {
            inAction = true;
            const std::size_t current = next++;
            steps[current].action();
            inAction = false;
        }
    });
    timer.Start(10);
    const bool finished = WaitFor([&] { return timedOut || (next == steps.size() && done()); },
                                  limit + std::chrono::seconds(5));
    timer.Stop();
    if (finished && !timedOut)
        return true;
    ADD_FAILURE() << "timed out waiting for " << (next < steps.size() ? steps[next].awaited : outcome);
    // Let the closed popup or dialog unwind.
    WaitFor([] { return !ModalDialogOpen(); }, std::chrono::seconds(2));
    return false;
}

}  // namespace tavolen::test
