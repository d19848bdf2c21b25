#include "ui/HeadphonesDialog.h"

#include <wx/stattext.h>
#include <wx/utils.h>

#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "sound/SampleSound.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MessageBox.h"

namespace tavolen::ui {

wxBEGIN_EVENT_TABLE(CHeadphonesDialog, CTemplateDialog)
    EVT_BUTTON(res::IDC_PLAY_LEFT_RIGHT, CHeadphonesDialog::OnPlayLeftRight)
wxEND_EVENT_TABLE()

CHeadphonesDialog::CHeadphonesDialog(wxWindow* parent)
    : CTemplateDialog(parent, res::HeadphonesDialogTemplate()),
      m_play(PlayImageToEarInUi)
{}

int CHeadphonesDialog::ShowModal()
{
    const int result = CTemplateDialog::ShowModal();
    m_checkImage = WaveImage();
    return result;
}

bool CHeadphonesDialog::OnInitDialog()
{
    if (auto* intro = Control<wxStaticText>(res::IDC_EAR_INTRO))
        intro->SetLabel(Tr(m_ear == Ear::Right ? res::text::kHeadphonesRight : res::text::kHeadphonesLeft));

    m_checkImage = WaveImage::Allocate(kSampleSoundCapacity);
    if (!m_checkImage) {
        // The notice itself still serves; only the check sound is missing.
        ShowNotice(this, Notice::Stop, Tr(res::text::kOutOfMemory));
        if (wxWindow* play = Control(res::IDC_PLAY_LEFT_RIGHT))
            play->Disable();
    }
    return true;
}

void CHeadphonesDialog::OnPlayLeftRight(wxCommandEvent&)
{
    if (!m_checkImage || !m_play)
        return;
    bool played = false;
    {
        wxBusyCursor wait;
        BuildSampleSoundForOutput(m_checkImage, m_volume, m_outputRate ? m_outputRate() : 0);
        // It stops at the first sound that did not play, and the listener is told: silence on
        // one side must not pass for the headphones being the wrong way round.
        played = m_play(m_checkImage, Ear::Left) == PlayOutcome::Played &&
                 m_play(m_checkImage, Ear::Right) == PlayOutcome::Played;
    }
    if (!played)
        ShowNotice(this, Notice::Stop, Tr(res::text::kLeftRightFailed));
}

}  // namespace tavolen::ui
