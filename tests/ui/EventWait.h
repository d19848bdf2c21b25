#pragma once
// Letting queued events through in window tests, without ever blocking on a dialog.

#include <chrono>
#include <functional>
#include <string>

#include <wx/evtloop.h>
#include <wx/string.h>
#include <wx/utils.h>

namespace tavolen::test {

inline std::string Utf8(const wxString& s) { return s.utf8_string(); }

// Handles events until `done` holds or the limit passes; false on the limit.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_ALL);
        wxMilliSleep(5);
    }
    return true;
}

// Lets everything already queued (paints, key and mouse events) be handled.
inline void Settle(std::chrono::milliseconds time = std::chrono::milliseconds(150))
{
    WaitFor([] { return false; }, time);
}

}  // namespace tavolen::test
