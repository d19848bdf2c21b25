// The application object: runs the main window modally; the program ends when it closes.
#include <wx/app.h>
#include <wx/stdpaths.h>

#include "ui/InterfaceLanguage.h"
#include "ui/MainDialog.h"

class CHearingApp : public wxApp {
public:
    bool OnInit() override
    {
        SetAppName("tavolen");
        tavolen::ui::UseInterfaceLanguage(wxStandardPaths::Get().GetExecutablePath());
        return true;
    }

    // The main window's modal run is the program's only loop. Returning from OnInit with false
    // after it would make the exit status 255, so the run happens here and ends with 0.
    int OnRun() override
    {
        tavolen::ui::CMainDialog dialog;
        SetTopWindow(&dialog);
        dialog.ShowModal();
        return 0;
    }
};

wxIMPLEMENT_APP(CHearingApp);
