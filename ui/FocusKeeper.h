#pragma once
// Keeps a dialog's keyboard focus while the control that has it is disabled: GTK leaves no focus
// at all when the focused widget goes insensitive, and keys typed meanwhile would be lost. A sink
// of one pixel, out of the Tab order, holds the focus until the control is enabled again.

#include <initializer_list>

#include <wx/event.h>

#include "ui/TemplateDialog.h"

namespace tavolen::ui {

class FocusKeeper {
public:
    // The sink is made now, in the top left corner: windows made after it cover it.
    explicit FocusKeeper(CTemplateDialog& dialog);

    // Before the controls `ids` are disabled: a focus on one of them moves to the sink.
    void KeepFrom(std::initializer_list<int> ids);
    // After controls were enabled: the focus goes back to the control it left, unless the user
    // moved it meanwhile. A focus on nothing or on a disabled control, which would lose every key,
    // goes to the first enabled of `fallbacks`, or to the last of them.
    void Restore(std::initializer_list<int> fallbacks);
    // The dialog's EVT_CHILD_FOCUS.
    void OnChildFocus(const wxChildFocusEvent& event);

private:
    wxWindow* FocusedControl() const;
    void MoveFocus(wxWindow* control);

    CTemplateDialog& m_dialog;
    wxWindow* m_sink = nullptr;
    wxWindow* m_focused = nullptr;  // the control of the dialog that has or will get the focus
    int m_owner = 0;                // the control the focus left when it was disabled, or 0
};

}  // namespace tavolen::ui
