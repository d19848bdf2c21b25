#include "ui/LeaveRequests.h"

#include <dlfcn.h>

#include <vector>

#include <wx/app.h>
#include <wx/toplevel.h>

#include "res/ResourceIds.h"

namespace tavolen::ui {
namespace {

// GDK 3, which wxGTK runs on. wx offers no way to look at the input it holds back during a yield,
// GDK's event queue does. The few calls are looked up in the running process, where wx has
// loaded GDK already, so building needs no GTK development files; on another port they are
// missing and only the close box is noticed.
struct Gdk {
    void* (*displayGetDefault)() = nullptr;
    void* (*displayGetEvent)(void* display) = nullptr;
    void (*displayPutEvent)(void* display, const void* event) = nullptr;
    void (*eventFree)(void* event) = nullptr;
    int (*eventGetEventType)(const void* event) = nullptr;
    int (*eventGetKeyval)(const void* event, unsigned* keyval) = nullptr;
    int (*eventGetState)(const void* event, unsigned* state) = nullptr;
    int (*eventGetButton)(const void* event, unsigned* button) = nullptr;
    void* (*eventGetWindow)(const void* event) = nullptr;
    void* (*windowGetToplevel)(void* window) = nullptr;
    void (*windowGetUserData)(void* window, void** data) = nullptr;
    void* (*widgetGetWindow)(void* widget) = nullptr;

    bool Complete() const
    {
        return displayGetDefault && displayGetEvent && displayPutEvent && eventFree && eventGetEventType &&
               eventGetKeyval && eventGetState && eventGetButton && eventGetWindow && windowGetToplevel &&
               windowGetUserData && widgetGetWindow;
    }
};

template <typename F>
void Find(F& function, const char* name)
{
    function = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

const Gdk* GdkCalls()
{
    static const Gdk gdk = [] {
        Gdk g;
        Find(g.displayGetDefault, "gdk_display_get_default");
        Find(g.displayGetEvent, "gdk_display_get_event");
        Find(g.displayPutEvent, "gdk_display_put_event");
        Find(g.eventFree, "gdk_event_free");
        Find(g.eventGetEventType, "gdk_event_get_event_type");
        Find(g.eventGetKeyval, "gdk_event_get_keyval");
        Find(g.eventGetState, "gdk_event_get_state");
        Find(g.eventGetButton, "gdk_event_get_button");
        Find(g.eventGetWindow, "gdk_event_get_window");
        Find(g.windowGetToplevel, "gdk_window_get_toplevel");
        Find(g.windowGetUserData, "gdk_window_get_user_data");
        Find(g.widgetGetWindow, "gtk_widget_get_window");
        return g;
    }();
    return gdk.Complete() ? &gdk : nullptr;
}

// GDK 3's stable values (gdk/gdktypes.h, gdk/gdkkeysyms.h).
enum GdkEventKind : int {
    kDelete = 0,
    kButtonPress = 4,
    kDoubleButtonPress = 5,
    kTripleButtonPress = 6,
    kButtonRelease = 7,
    kKeyPress = 8,
    kKeyRelease = 9,
    kClientEvent = 28,
    kScroll = 31,
};
constexpr unsigned kShiftMask = 1u << 0;
constexpr unsigned kControlMask = 1u << 2;
constexpr unsigned kAltMask = 1u << 3;
constexpr unsigned kKeyEscape = 0xff1b;
constexpr unsigned kKeyLowerX = 0x078;
constexpr unsigned kKeyUpperX = 0x058;

// What wx holds back as user input during a yield.
bool IsInput(const Gdk& gdk, const void* event)
{
    switch (gdk.eventGetEventType(event)) {
    case kButtonPress:
    case kDoubleButtonPress:
    case kTripleButtonPress:
    case kButtonRelease:
    case kKeyPress:
    case kKeyRelease:
    case kClientEvent:
    case kScroll: return true;
    default: return false;
    }
}

// The running modal dialog whose top-level GDK window this is, or null. A dialog with another
// modal dialog running above it is not the one the user is talking to.
wxDialog* ModalDialogOf(const Gdk& gdk, void* gdkWindow)
{
    if (!gdkWindow)
        return nullptr;
    void* toplevel = gdk.windowGetToplevel(gdkWindow);
    wxDialog* found = nullptr;
    for (auto node = wxTopLevelWindows.GetFirst(); node; node = node->GetNext()) {
        auto* dialog = dynamic_cast<wxDialog*>(node->GetData());
        if (dialog && dialog->IsModal() && dialog->GetHandle() && gdk.widgetGetWindow(dialog->GetHandle()) == toplevel)
            found = dialog;
    }
    if (!found)
        return nullptr;
    for (auto node = wxTopLevelWindows.GetFirst(); node; node = node->GetNext()) {
        auto* other = dynamic_cast<wxDialog*>(node->GetData());
        if (other && other != found && other->IsModal() && found->IsDescendant(other))
            return nullptr;
    }
    return found;
}

// The dialog this event asks to leave, or null.
wxDialog* LeaveRequestIn(const Gdk& gdk, const void* event)
{
    const int kind = gdk.eventGetEventType(event);
    if (kind != kKeyPress && kind != kButtonPress && kind != kDelete)
        return nullptr;
    void* window = gdk.eventGetWindow(event);
    wxDialog* dialog = ModalDialogOf(gdk, window);
    if (!dialog)
        return nullptr;
    const bool main = dialog == wxTheApp->GetTopWindow();
    if (kind == kDelete)
        return dialog;
    if (kind == kButtonPress) {
        // A press on the main window's exit button.
        unsigned button = 0;
        void* widget = nullptr;
        gdk.windowGetUserData(window, &widget);
        const wxWindow* exit = main ? dialog->FindWindow(res::IDOK) : nullptr;
        const bool onExit = exit && exit->IsEnabled() && widget == exit->GetHandle();
        return onExit && gdk.eventGetButton(event, &button) && button == 1 ? dialog : nullptr;
    }
    unsigned keyval = 0;
    unsigned state = 0;
    if (!gdk.eventGetKeyval(event, &keyval) || !gdk.eventGetState(event, &state))
        return nullptr;
    const unsigned modifiers = state & (kShiftMask | kControlMask | kAltMask);
    if (keyval == kKeyEscape && modifiers == 0)
        return dialog;
    if (main && (keyval == kKeyLowerX || keyval == kKeyUpperX) && modifiers == kControlMask)
        return dialog;
    return nullptr;
}

}  // namespace

LeaveWatch::LeaveWatch()
{
    wxEvtHandler::AddFilter(this);
}

LeaveWatch::~LeaveWatch()
{
    wxEvtHandler::RemoveFilter(this);
}

wxDialog* LeaveWatch::Poll()
{
    const Gdk* gdk = GdkCalls();
    void* display = gdk ? gdk->displayGetDefault() : nullptr;
    if (!display)
        return m_request;
    // Take out everything queued, look at it, and put back what stays, in its order.
    std::vector<void*> queued;
    while (void* event = gdk->displayGetEvent(display))
        queued.push_back(event);
    for (void* event : queued) {
        if (!m_request)
            m_request = LeaveRequestIn(*gdk, event);
    }
    for (void* event : queued) {
        if (!m_request || !IsInput(*gdk, event))
            gdk->displayPutEvent(display, event);
        gdk->eventFree(event);
    }
    return m_request;
}

int LeaveWatch::FilterEvent(wxEvent& event)
{
    if (!m_request && event.GetEventType() == wxEVT_CLOSE_WINDOW) {
        auto* dialog = dynamic_cast<wxDialog*>(event.GetEventObject());
        if (dialog && dialog->IsModal())
            m_request = dialog;
    }
    return Event_Skip;
}

}  // namespace tavolen::ui
