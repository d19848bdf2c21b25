#pragma once
// The speaker volume dialog: a percentage from 0 to 100 by slider or typed, a sample sound to judge
// it by ear. The caller sets m_volume, runs ShowModal and reads m_volume and m_allocFailed back,
// whichever way the dialog was closed.

#include <functional>

#include "sound/PlayImage.h"
#include "ui/TemplateDialog.h"

class wxSlider;
class wxTextCtrl;
class wxPaintEvent;
class wxScrollEvent;

namespace tavolen::ui {

class CVolumeDialog : public CTemplateDialog {
public:
    explicit CVolumeDialog(wxWindow* parent = nullptr);

    int m_volume = 0;       // amplitude, 300 × percentage; in and out
    int m_allocFailed = 0;  // 1 when the sample block could not be allocated
    WaveImage m_sampleImage;

    // Playback of the sample; tests replace it.
    Player m_play;
    // The output's sample rate, 0 when not known: the sample is made at it.
    std::function<int()> m_outputRate = [] { return 0; };

    // The sample block lives only while the dialog is up.
    int ShowModal() override;

protected:
    bool OnInitDialog() override;

private:
    wxSlider* Slider() const;
    wxTextCtrl* Edit() const;

    void ApplySliderRule();
    void OnSliderScroll(wxScrollEvent& event);
    void OnEditChange(wxCommandEvent& event);
    void OnPlaySample(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxDECLARE_EVENT_TABLE();
};

}  // namespace tavolen::ui
