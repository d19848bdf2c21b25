#include "ui/TemplateDialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/control.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "res/ResourceIds.h"
#include "ui/Accessible.h"
#include "ui/Fonts.h"
#include "ui/Icons.h"
#include "ui/InterfaceLanguage.h"
#include "ui/ListView.h"
#include "ui/UiPlayback.h"

namespace tavolen::ui {
namespace {

using res::ControlKind;

// wx makes every edit box and button reachable with Tab; a template control without the tab-stop
// style must not be.
template <typename Base>
class TabStopAware : public Base {
public:
    template <typename... Args>
    explicit TabStopAware(bool tabStop, Args&&... args)
        : Base(std::forward<Args>(args)...),
          m_tabStop(tabStop)
    {}
    bool AcceptsFocusFromKeyboard() const override { return m_tabStop && Base::AcceptsFocusFromKeyboard(); }

private:
    bool m_tabStop;
};

// An area the dialog draws on; the keyboard passes it by.
class Canvas : public wxWindow {
public:
    using wxWindow::wxWindow;
    bool AcceptsFocusFromKeyboard() const override { return false; }
};

// The faces installed here run a little wider than those the layouts were made with. A one-line
// label whose text would not fit grows to the right, as far as the dialog reaches, rather than
// wrap into a second line that its rectangle cannot show.
wxRect LabelRect(wxDialog* parent, const wxString& label, wxRect r, int clientWidth)
{
    const wxSize text = parent->GetTextExtent(wxControl::RemoveMnemonics(label));
    if (text.x > r.width && r.height < 2 * text.y)
        r.width = std::max(r.width, std::min(text.x, clientWidth - r.x));
    return r;
}

wxWindow* CreateControl(wxDialog* parent, const res::ControlTemplate& c, wxRect r, int clientWidth)
{
    const wxString label = Tr(c.text);
    const bool tabStop = (c.style & res::kTabStop) != 0;
    switch (c.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* b = new TabStopAware<wxButton>(tabStop, parent, c.id, label, r.GetPosition(), r.GetSize());
        if (c.kind == ControlKind::DefPushButton)
            b->SetDefault();
        return b;
    }
    case ControlKind::GroupBox: return new wxStaticBox(parent, c.id, label, r.GetPosition(), r.GetSize());
    case ControlKind::Static:
        if (!(c.style & res::kNoWrap))
            r = LabelRect(parent, label, r, clientWidth);
        return new wxStaticText(parent, c.id, label, r.GetPosition(), r.GetSize(),
                                wxST_NO_AUTORESIZE | wxALIGN_LEFT |
                                    ((c.style & res::kNoWrap) ? wxST_ELLIPSIZE_END : 0));
    case ControlKind::Icon: {
        const wxBitmap bitmap = IconBitmap(c.icon, 32);
        // Shown at its own size, not stretched to the rectangle.
        return new wxStaticBitmap(parent, c.id, bitmap, r.GetPosition(),
                                  bitmap.IsOk() ? bitmap.GetSize() : r.GetSize());
    }
    case ControlKind::Edit: {
        long style = 0;
        if (c.style & res::kReadOnly)
            style |= wxTE_READONLY;
        if (!(c.style & res::kBorder))
            style |= wxBORDER_NONE;
        auto* edit = new TabStopAware<wxTextCtrl>(tabStop, parent, c.id, label, r.GetPosition(), r.GetSize(), style);
        // A read-only line without a border reads as text on the dialog, as it does on the
        // platform the layouts come from, not as an empty white field.
        if ((c.style & res::kReadOnly) && !(c.style & res::kBorder))
            edit->SetBackgroundColour(parent->GetBackgroundColour());
        return edit;
    }
    case ControlKind::CheckBox:
        return new TabStopAware<wxCheckBox>(tabStop, parent, c.id, label, r.GetPosition(), r.GetSize());
    case ControlKind::Slider:
        return new TabStopAware<wxSlider>(tabStop, parent, c.id, 0, 0, 100, r.GetPosition(), r.GetSize(),
                                          wxSL_HORIZONTAL | wxSL_BOTTOM |
                                              ((c.style & res::kAutoTicks) ? wxSL_AUTOTICKS : 0));
    case ControlKind::ListView:
        return new CListView(parent, c.id, r.GetPosition(), r.GetSize(), (c.style & res::kMultiSelect) != 0,
                             (c.style & res::kBorder) != 0, tabStop);
    case ControlKind::Canvas:
        return new Canvas(parent, c.id, r.GetPosition(), r.GetSize(),
                          wxFULL_REPAINT_ON_RESIZE | ((c.style & res::kBorder) ? wxBORDER_SIMPLE : wxBORDER_NONE));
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
    : wxDialog(parent, wxID_ANY, Tr(dialogTemplate.caption), wxDefaultPosition, wxDefaultSize,
               DialogWindowStyle(dialogTemplate)),
      m_template(dialogTemplate)
{
    // Dialog units are measured in the dialog's font, so set it before converting anything.
    SetFont(DialogFont());
    // Every window shows the program's icon; the volume dialog opens before the main window.
    if (const wxIconBundle icons = IconBundle(res::IDI_APP); !icons.IsEmpty())
        SetIcons(icons);
    SetAffirmativeId(res::IDOK);
    SetEscapeId(res::IDCANCEL);
    BuildControls();
    SetClientSize(ConvertDialogToPixels(wxSize(m_template.width, m_template.height)));
    Centre(wxBOTH);
}

wxRect CTemplateDialog::DialogToPixels(const res::DialogRect& rect)
{
    return {m_origin + ConvertDialogToPixels(wxPoint(rect.x, rect.y)),
            ConvertDialogToPixels(wxSize(rect.width, rect.height))};
}

void CTemplateDialog::SetTemplateOrigin(const wxPoint& origin)
{
    const wxPoint delta = origin - m_origin;
    m_origin = origin;
    // The template's controls are the first children, in template order.
    auto child = GetChildren().begin();
    for (std::size_t i = 0; i < m_template.controls.size() && child != GetChildren().end(); ++i, ++child)
        (*child)->Move((*child)->GetPosition() + delta);
    const wxSize size = ConvertDialogToPixels(wxSize(m_template.width, m_template.height));
    SetClientSize(m_origin.x + size.x, m_origin.y + size.y);
    Centre(wxBOTH);
}

void CTemplateDialog::BuildControls()
{
    const int clientWidth = ConvertDialogToPixels(wxSize(m_template.width, 0)).x;
    for (const res::ControlTemplate& c : m_template.controls) {
        wxWindow* control = CreateControl(this, c, DialogToPixels(c.rect), clientWidth);
        if (control && !(c.style & res::kVisible))
            control->Hide();
        // wx on GTK has no maximum tip width; the texts carry their own line breaks.
        if (control && c.tooltip)
            control->SetToolTip(Tr(c.tooltip));
        if (control && c.accessibleName)
            SetAccessibleName(control, Tr(c.accessibleName));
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

int CTemplateDialog::ShowModal()
{
    if (LeavingADialog())
        return res::IDCANCEL;
    const int result = wxDialog::ShowModal();
    ModalRunEnded(this);
    return result;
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
        EndDialog(res::IDCANCEL);
        return;
    }
    event.Skip();
}

void CTemplateDialog::OnOk(wxCommandEvent&)
{
    EndDialog(res::IDOK);
}

void CTemplateDialog::OnClose(wxCloseEvent&)
{
    EndDialog(res::IDCANCEL);
}

}  // namespace tavolen::ui
