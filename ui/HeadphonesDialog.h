#pragma once
// Before the first question of a run for one ear: the check needs headphones, worn the right way
// round, and a left/right check sound lets the listener make sure (the sample sound on the left
// channel, then on the right). The caller sets m_ear, m_volume and m_play; ShowModal gives IDOK
// when the listener starts the check, IDCANCEL when the notice was closed without it.

#include "sound/Ear.h"
#include "ui/TemplateDialog.h"
#include "ui/UiPlayback.h"

#include <functional>

namespace tavolen::ui {

class CHeadphonesDialog : public CTemplateDialog {
public:
    explicit CHeadphonesDialog(wxWindow* parent = nullptr);

    Ear m_ear = Ear::Left;   // the ear the run is for: Left or Right
    int m_volume = 0;        // amplitude of the check sound
    EarPlayer m_play;        // PlayImageInUi for an ear; tests replace it
    WaveImage m_checkImage;  // the sample sound, while the dialog is up
    // The output's sample rate, 0 when not known: the sample sound is made at it.
    std::function<int()> m_outputRate = [] { return 0; };

    int ShowModal() override;

protected:
    bool OnInitDialog() override;

private:
    void OnPlayLeftRight(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

}  // namespace tavolen::ui
