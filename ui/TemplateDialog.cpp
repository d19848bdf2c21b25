#include "ui/TemplateDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "res/ResourceIds.h"
#include "ui/Fonts.h"
#include "ui/Icons.h"

namespace tavolen::ui {
namespace {

using res::ControlKind;

// wx makes every edit box and button reachable with Tab; a template control without the tab-stop
// style must not be.
template <typename Base>
class TabStopAware : public Base {
public:
    template <typename... Args>
    explicit TabStopAware(bool tabStop, Args&&... args) : Base(std::forward<Args>(args)...), m_tabStop(tabStop) {}
    bool AcceptsFocusFromKeyboard() const override { return m_tabStop && Base::AcceptsFocusFromKeyboard(); }

private:
    bool m_tabStop;
};

wxWindow* CreateControl(wxDialog* parent, const res::ControlTemplate& c, const wxRect& r)
{
    const wxString label = wxString::FromUTF8(c.text ? c.text : "");
    const bool tabStop = (c.style & res::kTabStop) != 0;
    switch (c.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* b = new TabStopAware<wxButton>(tabStop, parent, c.id, label, r.GetPosition(), r.GetSize());
        if (c.kind == ControlKind::DefPushButton)
            b->SetDefault();
        return b;
    }
    case ControlKind::GroupBox:
        return new wxStaticBox(parent, c.id, label, r.GetPosition(), r.GetSize());
    case ControlKind::Static:
        return new wxStaticText(parent, c.id, label, r.GetPosition(), r.GetSize(),
                                wxST_NO_AUTORESIZE | wxALIGN_LEFT | ((c.style & res::kNoWrap) ? wxST_ELLIPSIZE_END : 0));
    case ControlKind::Icon: {
        const wxBitmap bitmap = IconBitmap(c.icon, 32);
        // Shown at its own size, not stretched to the rectangle.
        return new wxStaticBitmap(parent, c.id, bitmap, r.GetPosition(), bitmap.IsOk() ? bitmap.GetSize() : r.GetSize());
    }
    case ControlKind::Edit: {
        long style = 0;
        if (c.style & res::kReadOnly)
            style |= wxTE_READONLY;
        if (!(c.style & res::kBorder))
            style |= wxBORDER_NONE;
        return new TabStopAware<wxTextCtrl>(tabStop, parent, c.id, label, r.GetPosition(), r.GetSize(), style);
    }
    case ControlKind::CheckBox:
        return new TabStopAware<wxCheckBox>(tabStop, parent, c.id, label, r.GetPosition(), r.GetSize());
    case ControlKind::Slider:
        return new TabStopAware<wxSlider>(tabStop, parent, c.id, 0, 0, 100, r.GetPosition(), r.GetSize(),
                                          wxSL_HORIZONTAL | wxSL_BOTTOM |
                                              ((c.style & res::kAutoTicks) ? wxSL_AUTOTICKS : 0));
    }
    return nullptr;
}

}  // namespace

long DialogWindowStyle(const res::DialogTemplate& t)
{
    long style = 0;
    if (t.style & res::kCaption)
        style |= wxCAPTION;
    if (t.style & res::kSystemMenu)
        style |= wxSYSTEM_MENU | wxCLOSE_BOX;
    if (t.style & res::kMinimizeBox)
        style |= wxMINIMIZE_BOX;
    return style;
}

wxBEGIN_EVENT_TABLE(CTemplateDialog, wxDialog)
    EVT_INIT_DIALOG(CTemplateDialog::OnInitDialogEvent)
    EVT_CHAR_HOOK(CTemplateDialog::OnCharHook)
    EVT_BUTTON(res::IDOK, CTemplateDialog::OnOk)
    EVT_CLOSE(CTemplateDialog::OnClose)
wxEND_EVENT_TABLE()

CTemplateDialog::CTemplateDialog(wxWindow* parent, const res::DialogTemplate& dialogTemplate)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(dialogTemplate.caption), wxDefaultPosition, wxDefaultSize,
               DialogWindowStyle(dialogTemplate)),
      m_template(dialogTemplate)
{
    // Dialog units are measured in the dialog's font, so set it before converting anything.
    SetFont(DialogFont());
    SetAffirmativeId(res::IDOK);
    SetEscapeId(res::IDCANCEL);
    BuildControls();
    SetClientSize(ConvertDialogToPixels(wxSize(m_template.width, m_template.height)));
    Centre(wxBOTH);
}

wxRect CTemplateDialog::DialogToPixels(const res::DialogRect& rect)
{
    return {ConvertDialogToPixels(wxPoint(rect.x, rect.y)), ConvertDialogToPixels(wxSize(rect.width, rect.height))};
}

void CTemplateDialog::BuildControls()
{
    for (const res::ControlTemplate& c : m_template.controls) {
        wxWindow* control = CreateControl(this, c, DialogToPixels(c.rect));
        if (control && !(c.style & res::kVisible))
            control->Hide();
    }
}

void CTemplateDialog::FocusFirstTabStop()
{
    for (const res::ControlTemplate& c : m_template.controls) {
        if ((c.style & res::kVisible) && (c.style & res::kTabStop)) {
            if (wxWindow* w = FindWindow(c.id); w && w->IsEnabled()) {
                w->SetFocus();
                return;
            }
        }
    }
}

void CTemplateDialog::OnInitDialogEvent(wxInitDialogEvent&)
{
    if (OnInitDialog())
        FocusFirstTabStop();
}

void CTemplateDialog::OnCharHook(wxKeyEvent& event)
{
    // wx ignores Esc when the cancel button is hidden; the dialog still ends with cancel.
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
        EndModal(res::IDCANCEL);
        return;
    }
    event.Skip();
}

void CTemplateDialog::OnOk(wxCommandEvent&)
{
    EndModal(res::IDOK);
}

void CTemplateDialog::OnClose(wxCloseEvent&)
{
    EndModal(res::IDCANCEL);
}

}  // namespace tavolen::ui
