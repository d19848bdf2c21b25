#include "ui/OutputMessages.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "ui/InterfaceLanguage.h"
#include "ui/UiPlayback.h"

namespace tavolen::ui {

// No message while a dialog is being left: the sound was given up on purpose, and no new dialog
// may open before the one being left has closed.
void ShowNoSoundMessage(wxWindow* parent)
{
    if (LeavingADialog())
        return;
    wxMessageBox(Tr(res::text::kNoSoundOutput), wxString::FromUTF8(res::LoadString(res::IDS_APP_TITLE)),
                 wxOK | wxICON_STOP, parent);
}

void ShowCannotCarryMessage(wxWindow* parent, int outputRate, int highestCarried)
{
    if (LeavingADialog())
        return;
    wxMessageBox(wxString::Format(Tr(res::text::kCannotCarryFormat), outputRate, highestCarried),
                 wxString::FromUTF8(res::LoadString(res::IDS_APP_TITLE)), wxOK | wxICON_STOP, parent);
}

bool AskGoOnWireless(wxWindow* parent, const std::string& outputName)
{
    if (LeavingADialog())
        return false;
    return wxMessageBox(wxString::Format(Tr(res::text::kWirelessOutputFormat), wxString::FromUTF8(outputName)),
                        wxString::FromUTF8(res::LoadString(res::IDS_APP_TITLE)), wxYES_NO | wxICON_QUESTION,
                        parent) == wxYES;
}

wxString OutputLabel(const std::string& name, int rate)
{
    return wxString::Format(Tr(res::text::kOutputFormat), wxString::FromUTF8(name), rate);
}

bool PlayOrReport(const Player& play, const WaveImage& image, wxWindow* parent)
{
    PlayOutcome outcome = PlayOutcome::Played;
    {
        // The wait cursor is for the sound; the message comes with the ordinary one.
        wxBusyCursor wait;
        outcome = play(image);
    }
    if (outcome == PlayOutcome::Played)
        return true;
    ShowNoSoundMessage(parent);
    return false;
}

}  // namespace tavolen::ui
