#include "ui/OutputMessages.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "res/ResourceIds.h"
#include "res/Strings.h"

namespace tavolen::ui {

void ShowNoSoundMessage(wxWindow* parent)
{
    wxMessageBox(wxString::FromUTF8(res::LoadString(res::IDS_NO_SOUND_OUTPUT)),
                 wxString::FromUTF8(res::LoadString(res::IDS_APP_TITLE)), wxOK | wxICON_STOP, parent);
}

void ShowCannotCarryMessage(wxWindow* parent, int outputRate, int highestCarried)
{
    wxMessageBox(wxString::Format(wxString::FromUTF8(res::text::kCannotCarryFormat), outputRate, highestCarried),
                 wxString::FromUTF8(res::LoadString(res::IDS_APP_TITLE)), wxOK | wxICON_STOP, parent);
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
