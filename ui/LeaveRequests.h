#pragma once
// While a sound or a pause holds the UI thread, keys and clicks wait in the queue, to be handled in
// order afterwards. A request to leave the window cannot wait like that: a sound server that hangs
// would hold it for as long as it hangs. A LeaveWatch finds such requests as they arrive: Esc or
// the close box of the running modal dialog, and in the main window (the application's top
// window) also Ctrl+X and the exit button.

#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/weakref.h>

namespace tavolen::ui {

class LeaveWatch : public wxEventFilter {
public:
    LeaveWatch();
    LeaveWatch(const LeaveWatch&) = delete;
    LeaveWatch& operator=(const LeaveWatch&) = delete;
    ~LeaveWatch() override;

    // The dialog the user has asked to leave since the watch began, or null. Looks through the
    // input waiting in the queue; once there is a request, the rest of that input is dropped, as
    // it was meant for a window that is going away.
    wxDialog* Poll();

    // The close box arrives as a close event even while input waits.
    int FilterEvent(wxEvent& event) override;

private:
    wxWeakRef<wxDialog> m_request;
};

}  // namespace tavolen::ui
