// The floor the program's start-up is measured against: a bare wx dialog of the same kind, twenty
// push buttons in a fixed layout, run modally from the application object. It ends on Esc.
//
// With --japanese the buttons carry the volume dialog's Japanese texts in its dialog face, and a
// line below them the volume warning in its fixed-pitch face: the floor of a program that starts
// on that dialog, whose two faces' glyph tables, mapped from the font files, no English dialog pays.
#include <iterator>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/stattext.h>

#include "res/Strings.h"

class BareDialogApp : public wxApp {
public:
    bool OnInit() override
    {
        for (int i = 1; i < argc; ++i)
            m_japanese = m_japanese || argv[i] == "--japanese";
        return true;
    }

    int OnRun() override
    {
        using namespace tavolen::res::text;
        const char* const labels[] = {kVolumeFinish, kPlaySample, kVolumeInstruction, kVolumeCurrent, kVolumeGroup};
        if (!m_japanese) {
            wxDialog dialog(nullptr, wxID_ANY, "bare dialog", wxDefaultPosition, wxSize(460, 380));
            for (int i = 0; i < 20; ++i)
                new wxButton(&dialog, wxID_HIGHEST + i, wxString::Format("button %d", i + 1),
                             wxPoint(10 + (i % 4) * 110, 10 + (i / 4) * 60), wxSize(100, 40));
            dialog.ShowModal();
            return 0;
        }
        // Two columns of buttons wide enough for the longest text, so every glyph is drawn.
        wxDialog dialog(nullptr, wxID_ANY, "bare dialog", wxDefaultPosition, wxSize(800, 400));
        dialog.SetFont(wxFont(wxFontInfo(9).FaceName("IPAPGothic")));
        for (int i = 0; i < 20; ++i)
            new wxButton(&dialog, wxID_HIGHEST + i, wxString::FromUTF8(labels[i % std::size(labels)]),
                         wxPoint(10 + (i % 2) * 392, 10 + (i / 2) * 32), wxSize(388, 28));
        auto* warning = new wxStaticText(&dialog, wxID_ANY, wxString::FromUTF8(kVolumeWarning), wxPoint(10, 340));
        warning->SetFont(wxFont(wxFontInfo(10.5).FaceName("IPAGothic")));
        dialog.ShowModal();
        return 0;
    }

private:
    bool m_japanese = false;
};

wxIMPLEMENT_APP(BareDialogApp);
