#include "ui/AboutDialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "ui/Launcher.h"

namespace tavolen::ui {

wxBEGIN_EVENT_TABLE(CAboutDialog, CTemplateDialog)
    EVT_BUTTON(res::IDC_WEB_LINK, CAboutDialog::OnWebLink)
wxEND_EVENT_TABLE()

CAboutDialog::CAboutDialog(wxWindow* parent)
    : CTemplateDialog(parent, res::AboutDialogTemplate())
{}

bool CAboutDialog::OnInitDialog()
{
    // Read-only rather than a label, so the version can be selected and copied; on the dialog's
    // own background it reads as a line of text, not as an input field.
    auto* version = Control<wxTextCtrl>(res::IDC_VERSION_TEXT);
    version->ChangeValue(wxString::FromUTF8(res::LoadString(res::IDS_APP_TITLE)));
    version->SetBackgroundColour(GetBackgroundColour());
    FitWebButton();
    return true;
}

// The address is a build setting, and GTK's fonts and button padding are wider than those the
// template was laid out with: the button grows to show the whole address, up to the OK button.
void CAboutDialog::FitWebButton()
{
    wxWindow* web = FindWindow(res::IDC_WEB_LINK);
    const wxWindow* ok = FindWindow(res::IDOK);
    const int room = ok->GetPosition().x - ConvertDialogToPixels(wxSize(6, 0)).x - web->GetPosition().x;
    const int wanted = web->GetBestSize().x;
    if (wanted > web->GetSize().x)
        web->SetSize(std::min(wanted, room), web->GetSize().y);
    if (wanted > room)
        web->SetToolTip(web->GetLabel());
}

void CAboutDialog::OnWebLink(wxCommandEvent&)
{
    OpenWithDesktop(wxString::FromUTF8(res::LoadString(res::IDS_WEB_ADDRESS)));
}

}  // namespace tavolen::ui
