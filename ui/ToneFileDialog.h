#pragma once
// Previews a two-second tone of any frequency above 0.1 Hz up to 24 kHz and saves it as a WAVE
// file. The caller sets m_volume and reads m_allocFailed after ShowModal.

#include <functional>

#include "sound/WaveImage.h"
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
    std::function<void(const WaveImage&)> m_play;

protected:
    bool OnInitDialog() override;
};

}  // namespace tavolen::ui
