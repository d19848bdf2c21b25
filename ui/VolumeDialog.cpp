#include "ui/VolumeDialog.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "forms/TypedNumbers.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "sound/SampleSound.h"
#include "ui/Accessible.h"
#include "ui/Contrast.h"
#include "ui/DesignPixels.h"
#include "ui/Fonts.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MessageBox.h"
#include "ui/OutputMessages.h"
#include "ui/UiPlayback.h"

namespace tavolen::ui {
namespace {

constexpr int kAmplitudePerPercent = 300;
constexpr int kMaxPercent = 100;

// In design pixels (ui/DesignPixels.h), so the warning moves with the controls.
constexpr int kWarningX = 30;
constexpr int kWarningY = 195;
const wxColour kWarningColour(240, 0, 0);

}  // namespace

wxBEGIN_EVENT_TABLE(CVolumeDialog, CTemplateDialog)
    EVT_COMMAND_SCROLL(res::IDC_VOLUME_SLIDER, CVolumeDialog::OnSliderScroll)
    EVT_TEXT(res::IDC_VOLUME_EDIT, CVolumeDialog::OnEditChange)
    EVT_BUTTON(res::IDC_PLAY_SAMPLE, CVolumeDialog::OnPlaySample)
    EVT_PAINT(CVolumeDialog::OnPaint)
    EVT_CHAR_HOOK(CVolumeDialog::OnCharHook)
wxEND_EVENT_TABLE()

CVolumeDialog::CVolumeDialog(wxWindow* parent)
    : CTemplateDialog(parent, res::VolumeDialogTemplate()),
      m_play(PlayImageInUi)
{}

wxSlider* CVolumeDialog::Slider() const
{
    return Control<wxSlider>(res::IDC_VOLUME_SLIDER);
}
wxTextCtrl* CVolumeDialog::Edit() const
{
    return Control<wxTextCtrl>(res::IDC_VOLUME_EDIT);
}

int CVolumeDialog::ShowModal()
{
    const int result = CTemplateDialog::ShowModal();
    m_sampleImage = WaveImage();
    return result;
}

bool CVolumeDialog::OnInitDialog()
{
    SetTitle(Tr(res::LoadString(res::IDS_VOLUME_TITLE)));

    m_allocFailed = 0;
    m_sampleImage = WaveImage::Allocate(kSampleSoundCapacity);
    if (!m_sampleImage) {
        m_allocFailed = 1;
        ShowNotice(this, Notice::Stop, Tr(res::LoadString(res::IDS_OUT_OF_MEMORY)));
        // The modal loop is not running yet; the close request waits for it and ends the dialog
        // as cancel before anything else is handled.
        CallAfter([this] { Close(); });
    }

    wxSlider* slider = Slider();
    slider->SetTickFreq(10);
    slider->SetRange(0, kMaxPercent);
    // GTK's ticks every 10 leave out the two ends; a tick stands at 0 and at 100 as well.
    slider->SetTick(0);
    slider->SetTick(kMaxPercent);
    slider->SetValue(m_volume / kAmplitudePerPercent);
    // SetValue, unlike ChangeValue, runs the edit rule, which sets m_volume from the text.
    Edit()->SetValue(wxString::Format("%d", m_volume / kAmplitudePerPercent));

    // The label beside the text field names both ways of setting the volume.
    const wxString current = Tr(res::text::kVolumeCurrent);
    for (wxWindow* child : GetChildren()) {
        if (dynamic_cast<wxStaticText*>(child) && child->GetLabel() == current) {
            LabelControl(Edit(), child);
            LabelControl(slider, child);
        }
    }
    return true;
}

void CVolumeDialog::ApplySliderRule()
{
    m_volume = Slider()->GetValue() * kAmplitudePerPercent;
    Edit()->SetValue(wxString::Format("%d", m_volume / kAmplitudePerPercent));
}

void CVolumeDialog::OnSliderScroll(wxScrollEvent& event)
{
    ApplySliderRule();
    event.Skip();
}

void CVolumeDialog::OnEditChange(wxCommandEvent&)
{
    // The text stays as typed; only the slider shows the clamped value. Setting the slider from
    // code raises no scroll event, so the two rules do not chase each other.
    const int percent = forms::PercentOfText(Edit()->GetValue().utf8_string());
    m_volume = percent * kAmplitudePerPercent;
    Slider()->SetValue(percent);
}

void CVolumeDialog::OnPlaySample(wxCommandEvent&)
{
    if (!m_sampleImage)
        return;
    m_volume = Slider()->GetValue() * kAmplitudePerPercent;
    BuildSampleSoundForOutput(m_sampleImage, m_volume, m_outputRate ? m_outputRate() : 0);
    // The wait cursor shows for the whole second, silent or not.
    if (m_play)
        PlayOrReport(m_play, m_sampleImage, this);
}

void CVolumeDialog::OnCharHook(wxKeyEvent& event)
{
    // Enter presses the button that has the focus, and the default button from anywhere else. GTK
    // leaves Enter in a single-line edit to the edit itself, so the dialog does it for every control.
    const int key = event.GetKeyCode();
    wxWindow* focus = FindFocus();
    auto* button = dynamic_cast<wxButton*>(GetDefaultItem());
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && event.GetModifiers() == wxMOD_NONE && button &&
        !dynamic_cast<wxButton*>(focus)) {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        return;
    }
    event.Skip();
}

void CVolumeDialog::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // Opaque, in the dialog's own colour, so the text cell never shows what was there before.
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.SetTextBackground(GetBackgroundColour());
    dc.SetTextForeground(ReadableOn(kWarningColour, GetBackgroundColour(), kTextContrast));
    dc.SetFont(WarningFont());
    dc.DrawText(Tr(res::text::kVolumeWarning), DesignPixelsToPixels(*this, kWarningX, kWarningY));
}

}  // namespace tavolen::ui
