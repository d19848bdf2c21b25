#include "ui/ToneFileDialog.h"

#include <string>

#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "check/FrequencyRange.h"
#include "forms/SafeFile.h"
#include "forms/TypedNumbers.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "sound/CheckSounds.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MessageBox.h"
#include "ui/OutputMessages.h"
#include "ui/SaveAs.h"
#include "ui/SaveMessages.h"
#include "ui/UiPlayback.h"

namespace tavolen::ui {
namespace {

using namespace res;

// The file holds the header and the two seconds of samples, whatever slack the block has.
constexpr std::size_t kToneFileBytes = kWaveHeaderSize + 2 * std::size_t{kTwoSecondSamples};

wxString Text(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

}  // namespace

wxBEGIN_EVENT_TABLE(CToneFileDialog, CTemplateDialog)
    EVT_TEXT(IDC_TONE_FREQ, CToneFileDialog::OnFrequencyChange)
    EVT_BUTTON(IDC_TONE_PREVIEW, CToneFileDialog::OnPreview)
    EVT_BUTTON(IDC_TONE_SAVE, CToneFileDialog::OnCreateFile)
    EVT_CHECKBOX(IDC_TONE_FADE, CToneFileDialog::OnFadeClicked)
wxEND_EVENT_TABLE()

CToneFileDialog::CToneFileDialog(wxWindow* parent)
    : CTemplateDialog(parent, ToneFileDialogTemplate()),
      m_play(PlayImageInUi),
      m_runSaveDialog(RunSaveDialog)
{}

bool CToneFileDialog::OnInitDialog()
{
    Control<wxTextCtrl>(IDC_TONE_FREQ)->ChangeValue(Text(text::kToneInitialFrequency));
    m_frequency = 440.0;
    m_toneImage = WaveImage::Allocate(kTwoSecondCapacity);
    if (!m_toneImage) {
        m_allocFailed = 1;
        ShowNotice(this, Notice::Stop, Tr(text::kOutOfMemory));
        // Closing from inside the initialisation would end a modal loop that has not started yet.
        CallAfter([this] { Close(); });
    }
    m_fade = false;
    return true;
}

void CToneFileDialog::OnFrequencyChange(wxCommandEvent&)
{
    // Once anything adopts the user's locale, its decimal separator may be a comma; the frequency
    // is always read with the point.
    m_frequency = forms::ReadFrequencyText(Control<wxTextCtrl>(IDC_TONE_FREQ)->GetValue().utf8_string());
}

void CToneFileDialog::OnFadeClicked(wxCommandEvent&)
{
    // The box shows m_fade, whatever the click did to it by itself.
    m_fade = !m_fade;
    Control<wxCheckBox>(IDC_TONE_FADE)->SetValue(m_fade);
}

bool CToneFileDialog::FrequencyAccepted()
{
    if (m_frequency > 0.1 && m_frequency <= kHighestFrequency)
        return true;
    ShowNotice(this, Notice::Stop, Tr(text::kToneBadFrequency));
    return false;
}

void CToneFileDialog::OnPreview(wxCommandEvent&)
{
    if (!m_toneImage || !FrequencyAccepted())
        return;
    const int rate = m_outputRate ? m_outputRate() : 0;
    if (!OutputCarries(rate, m_frequency)) {
        ShowCannotCarryMessage(this, rate, HighestCarried(rate));
        return;
    }
    // Heard at the output's own rate, so that no server resamples it; the file stays at 48000 Hz.
    const auto playRate = static_cast<std::uint32_t>(rate);
    if (rate > 0 && MakeRoom(m_toneImage, TwoSecondSamples(playRate)))
        BuildContinuousTone(m_toneImage, m_frequency, m_volume, m_fade, playRate);
    else
        BuildContinuousTone(m_toneImage, m_frequency, m_volume, m_fade);
    PlayOrReport(m_play, m_toneImage, this);
}

void CToneFileDialog::OnCreateFile(wxCommandEvent&)
{
    if (!m_toneImage || !FrequencyAccepted())
        return;
    BuildContinuousTone(m_toneImage, m_frequency, m_volume, m_fade);
    const wxString path = AskSavePath();
    if (path.empty())
        return;
    const std::string file(path.fn_str());
    const forms::SaveResult result = forms::SaveFileReplacing(file, {m_toneImage.data(), kToneFileBytes});
    ShowSaveFailure(this, result, file);
}

// The first name "*.wav" is a pattern meaning "list the WAVE files"; GTK would take it as a
// literal file name, so the name starts empty with the WAVE type selected, which lists them.
wxString CToneFileDialog::AskSavePath()
{
    return ui::AskSavePath(this, {text::kToneSaveTitle, text::kToneFilter, text::kToneDefaultExtension, wxString()},
                           m_runSaveDialog);
}

}  // namespace tavolen::ui
