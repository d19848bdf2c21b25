// The floor the program's start-up is measured against: a bare wx dialog of the same kind, twenty
// push buttons in a fixed layout, run modally from the application object. It ends on Esc.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>

class BareDialogApp : public wxApp {
public:
    int OnRun() override
    {
        wxDialog dialog(nullptr, wxID_ANY, "bare dialog", wxDefaultPosition, wxSize(460, 380));
        for (int i = 0; i < 20; ++i)
            new wxButton(&dialog, wxID_HIGHEST + i, wxString::Format("button %d", i + 1),
                         wxPoint(10 + (i % 4) * 110, 10 + (i / 4) * 60), wxSize(100, 40));
        dialog.ShowModal();
        return 0;
    }
};

wxIMPLEMENT_APP(BareDialogApp);
