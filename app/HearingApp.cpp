// Placeholder entry point until the main window lands.
#include <wx/app.h>

class CHearingApp : public wxApp {
public:
    bool OnInit() override { return false; }
};

wxIMPLEMENT_APP(CHearingApp);
