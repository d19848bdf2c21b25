// The application object: runs the main window modally; the program ends when it closes.
#include <cstdio>
#include <utility>

#include <wx/app.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include "app/CommandLine.h"
#include "ui/Animations.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MainDialog.h"

class CHearingApp : public wxApp {
public:
    // Without a reachable display wx would report its own English error and exit with 255; the
    // program says instead, in the user's language, that it needs a graphical desktop.
    bool Initialize(int& argc, wxChar** argv) override
    {
        {
            wxLogNull quiet;
            if (wxApp::Initialize(argc, argv))
                return true;
        }
        std::fputs(tavolen::app::NoDesktopMessage(), stderr);
        return false;
    }

    bool OnInit() override
    {
        SetAppName("tavolen");
        tavolen::ui::UseInterfaceLanguage(wxStandardPaths::Get().GetExecutablePath());
        tavolen::ui::TurnOffAnimations();
        return true;
    }

    // The main window's modal run is the program's only loop. Returning from OnInit with false
    // after it would make the exit status 255, so the run happens here and ends with 0.
    int OnRun() override
    {
        // The volume dialog shows before the main window is built, so it is up sooner; a block
        // that cannot be had is reported before any window.
        tavolen::ui::StartValues start = tavolen::ui::StartValues::Gather();
        if (!start.blocksObtained())
            return 0;
        tavolen::ui::CMainDialog dialog(tavolen::ui::CMainDialog::UiServices(), std::move(start));
        SetTopWindow(&dialog);
        dialog.ShowModal();
        return 0;
    }
};

wxIMPLEMENT_APP_NO_MAIN(CHearingApp);

int main(int argc, char** argv)
{
    if (const auto status = tavolen::app::AnswerCommandLine(argc, argv, stdout))
        return *status;
    // wxEntry gives -1 when the toolkit could not start (no display): a plain failure status.
    const int status = wxEntry(argc, argv);
    return status < 0 ? 1 : status;
}
