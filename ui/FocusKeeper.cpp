#include "ui/FocusKeeper.h"

#include <gtk/gtk.h>

#include <wx/window.h>

namespace tavolen::ui {
namespace {

class FocusSink : public wxWindow {
public:
    explicit FocusSink(wxWindow* parent)
        : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(1, 1), wxBORDER_NONE)
    {}
    bool AcceptsFocusFromKeyboard() const override { return false; }
};

}  // namespace

FocusKeeper::FocusKeeper(CTemplateDialog& dialog)
    : m_dialog(dialog),
      m_sink(new FocusSink(&dialog))
{}

void FocusKeeper::OnChildFocus(const wxChildFocusEvent& event)
{
    // The event also rises from the windows the dialog owns, such as the results window, which may
    // be gone by the time the focus is looked at again.
    if (wxGetTopLevelParent(event.GetWindow()) == &m_dialog)
        m_focused = event.GetWindow();
}

wxWindow* FocusKeeper::FocusedControl() const
{
    // While a popup menu or another window has the keyboard, as when a menu item's command runs
    // just after its popup closed, wx reports no focus here. GTK still keeps the dialog's focused
    // control, gives it the keys once the dialog is active again, and drops it for good when that
    // control is disabled meanwhile: it is the control that last took the focus.
    if (wxWindow* focus = wxWindow::FindFocus(); focus && wxGetTopLevelParent(focus) == &m_dialog)
        return focus;
    return m_focused;
}

void FocusKeeper::MoveFocus(wxWindow* control)
{
    // wx's SetFocus also activates the window that holds the control. While another window of the
    // program has the keyboard (the results window, whose keys run the check too), the control
    // only becomes the one the dialog gives the keys to once it is active again.
    if (m_dialog.IsActive() || !control->GetHandle())
        control->SetFocus();
    else
        gtk_widget_grab_focus(control->GetHandle());
    m_focused = control;
}

void FocusKeeper::KeepFrom(std::initializer_list<int> ids)
{
    wxWindow* focus = FocusedControl();
    if (!focus || focus->GetParent() != &m_dialog)
        return;
    for (int id : ids) {
        if (focus->GetId() == id) {
            m_owner = id;
            MoveFocus(m_sink);
            return;
        }
    }
}

void FocusKeeper::Restore(std::initializer_list<int> fallbacks)
{
    if (m_owner != 0) {
        // A control other than the sink means the user moved the focus meanwhile.
        if (FocusedControl() != m_sink) {
            m_owner = 0;
        } else if (wxWindow* owner = m_dialog.Control(m_owner); owner && owner->IsEnabled()) {
            MoveFocus(owner);
            m_owner = 0;
        }
    }
    if (m_owner != 0 || !m_dialog.IsShown())
        return;
    if (wxWindow* focus = FocusedControl(); focus && focus->IsEnabled())
        return;
    wxWindow* target = nullptr;
    for (int id : fallbacks) {
        target = m_dialog.Control(id);
        if (target && target->IsEnabled())
            break;
    }
    if (target)
        MoveFocus(target);
}

}  // namespace tavolen::ui
