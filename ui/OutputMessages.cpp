#include "ui/OutputMessages.h"

#include <wx/utils.h>

#include "res/Strings.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MessageBox.h"
#include "ui/UiPlayback.h"

namespace tavolen::ui {

// No message while a dialog is being left: the sound was given up on purpose, and no new dialog
// may open before the one being left has closed.
void ShowNoSoundMessage(wxWindow* parent)
{
    if (LeavingADialog())
        return;
    ShowNotice(parent, Notice::Stop, Tr(res::text::kNoSoundOutput));
}

void ShowCannotCarryMessage(wxWindow* parent, int outputRate, int highestCarried)
{
    if (LeavingADialog())
        return;
    ShowNotice(parent, Notice::Stop, wxString::Format(Tr(res::text::kCannotCarryFormat), outputRate, highestCarried));
}

bool AskGoOnWireless(wxWindow* parent, const std::string& outputName)
{
    if (LeavingADialog())
        return false;
    return AskYesNo(parent, Question::Plain,
                    wxString::Format(Tr(res::text::kWirelessOutputFormat), wxString::FromUTF8(outputName)));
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
