#pragma once
// The base of every dialog: builds its controls from a template in res/, in template order (the tab
// order), placed by converting dialog units with the dialog's font. Like the platform's default
// dialog behaviour, the button with id 1 ends the dialog with 1, and Esc or the close box end it
// with 2, whether or not a cancel button is shown.

#include <wx/dialog.h>

#include "res/DialogTemplate.h"

namespace tavolen::ui {

class CTemplateDialog : public wxDialog {
public:
    CTemplateDialog(wxWindow* parent, const res::DialogTemplate& dialogTemplate);

    const res::DialogTemplate& Template() const { return m_template; }

    // Runs the dialog modally; opens nothing while another dialog is being left (UiPlayback.h),
    // since the handler that asks for it is to finish at once.
    int ShowModal() override;

    // A control of the template by its id, or nullptr.
    template <typename T = wxWindow>
    T* Control(int id) const
    {
        return dynamic_cast<T*>(FindWindow(id));
    }

    // A template rectangle in client pixels: dialog units of this dialog's font, from the
    // template's origin (the top left of the client area unless something sits above it).
    wxRect DialogToPixels(const res::DialogRect& rect);
    wxPoint TemplateOrigin() const { return m_origin; }

protected:
    // Runs when the dialog is about to be shown. Returning true puts the focus on the first
    // visible tab stop of the template.
    virtual bool OnInitDialog() { return true; }

    void FocusFirstTabStop();

    // Moves the template's controls so that the template starts at `origin` and sizes the client
    // area to hold it; for windows that put something of their own above the template.
    void SetTemplateOrigin(const wxPoint& origin);

private:
    void BuildControls();
    void OnInitDialogEvent(wxInitDialogEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    const res::DialogTemplate& m_template;
    wxPoint m_origin{0, 0};

    wxDECLARE_EVENT_TABLE();
};

// wx window style for a template's dialog styles.
long DialogWindowStyle(const res::DialogTemplate& dialogTemplate);

}  // namespace tavolen::ui
