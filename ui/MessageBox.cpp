/*
 * Turns the program's kinds of notice and question into wxMessageBox styles and shows the box.
 * Both public functions go through ShowBox, which supplies the caption, so only style and text
 * differ between callers.
 */
#include "ui/MessageBox.h"

#include <wx/msgdlg.h>

#include "res/ResourceIds.h"
#include "res/Strings.h"

namespace tavolen::ui {
namespace {

int ShowBox(wxWindow* parent, long style, const wxString& text)
{
    return wxMessageBox(text, wxString::FromUTF8(res::LoadString(res::IDS_APP_TITLE)), style, parent);
}

// Stop leaves the switch and shares the last return, so a value outside the enum also gets the
// stop icon.
long NoticeStyle(Notice kind)
{
    switch (kind) {
    case Notice::Stop: break;
    case Notice::Warning: return wxOK | wxICON_WARNING;
    case Notice::Information: return wxOK | wxICON_INFORMATION;
    }
    return wxOK | wxICON_STOP;
}

}  // namespace

void ShowNotice(wxWindow* parent, Notice kind, const wxString& text)
{
    ShowBox(parent, NoticeStyle(kind), text);
}

bool AskYesNo(wxWindow* parent, Question kind, const wxString& text)
{
    const long style = kind == Question::Risky ? wxYES_NO | wxNO_DEFAULT | wxICON_WARNING : wxYES_NO | wxICON_QUESTION;
    // Any result other than wxYES counts as No.
    return ShowBox(parent, style, text) == wxYES;
}

}  // namespace tavolen::ui
