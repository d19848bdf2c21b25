#include "ui/Launcher.h"

#include <vector>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "res/InstallLayout.h"
#include "ui/InterfaceLanguage.h"

namespace tavolen::ui {
namespace {

Launcher& TestLauncher()
{
    static Launcher launcher;
    return launcher;
}

}  // namespace

void SetLauncherForTesting(Launcher launcher)
{
    TestLauncher() = std::move(launcher);
}

void OpenWithDesktop(const wxString& target)
{
    if (TestLauncher()) {
        TestLauncher()(target);
        return;
    }
    // xdg-open picks the desktop's handler. The target is one argument of its own, never parsed
    // by a shell, and the program does not wait for the handler.
    wxString opener;
    wxString path;
    if (!wxGetEnv("PATH", &path) || !wxFindFileInPath(&opener, path, "xdg-open"))
        return;
    const wxScopedCharBuffer program = opener.fn_str();
    const wxScopedCharBuffer argument = target.fn_str();
    const char* const argv[] = {program.data(), argument.data(), nullptr};
    wxLogNull quiet;  // a failure to start it is not reported, as for a missing browser
    wxExecute(argv, wxEXEC_ASYNC);
}

wxString FindHelpPage(const wxString& executablePath, const std::string& language)
{
    const wxString help = wxFileName(executablePath).GetPath() + "/" + wxString::FromUTF8(res::kDataDirFromBinDir) +
                          "/help/";
    // The Japanese page is the help folder's own; a translated one lies in a folder named after
    // its language, and English stands in for a language that has none.
    std::vector<wxString> folders;
    if (!IsMessageIdLanguage(language))
        folders = {wxString::FromUTF8(language) + "/", wxString(kFallbackLanguage) + "/"};
    folders.push_back("");
    for (const wxString& folder : folders) {
        wxFileName page(help + folder + "index.html");
        page.Normalize(wxPATH_NORM_DOTS);
        if (page.FileExists())
            return page.GetFullPath();
    }
    return {};
}

void OpenHelpPage()
{
    const wxString page = FindHelpPage(wxStandardPaths::Get().GetExecutablePath(), InterfaceLanguage());
    if (!page.empty())
        OpenWithDesktop(page);
}

}  // namespace tavolen::ui
