#pragma once
// Previews a two-second tone of any frequency above 0.1 Hz up to 24 kHz and saves it as a WAVE
// file. The caller sets m_volume and reads m_allocFailed after ShowModal.

#include <functional>

#include <wx/string.h>

#include "sound/PlayImage.h"
#include "ui/SaveAs.h"
#include "ui/TemplateDialog.h"

namespace tavolen::ui {

class CToneFileDialog : public CTemplateDialog {
public:
    explicit CToneFileDialog(wxWindow* parent = nullptr);

    bool m_fade = false;
    int m_volume = 0;
    WaveImage m_toneImage;
    double m_frequency = 440.0;
    int m_allocFailed = 0;

    // Playback of the preview; tests replace it.
    Player m_play;
    // The output's sample rate, 0 when not known: a preview it cannot carry is refused (the file
    // may still be written).
    std::function<int()> m_outputRate = [] { return 0; };
    // Runs the save dialog and gives the chosen path, or "" when it was cancelled. Tests replace it
    // to inspect what it would show and answer with a path (wxGTK's GetPath is empty unless really
    // shown).
    SaveDialogRunner m_runSaveDialog;

protected:
    bool OnInitDialog() override;

private:
    void OnFrequencyChange(wxCommandEvent& event);
    void OnPreview(wxCommandEvent& event);
    void OnCreateFile(wxCommandEvent& event);
    void OnFadeClicked(wxCommandEvent& event);

    bool FrequencyAccepted();
    wxString AskSavePath();

    wxDECLARE_EVENT_TABLE();
};

}  // namespace tavolen::ui
