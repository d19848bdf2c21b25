#pragma once
// Hands a web address or a document to the desktop's default handler without waiting for it.
// Failures are not reported: a missing browser or page leaves the program as it was.

#include <functional>
#include <string>

#include <wx/string.h>

namespace tavolen::ui {

using Launcher = std::function<void(const wxString& target)>;

// Opens `target` (an address or a local file path) with the default handler.
void OpenWithDesktop(const wxString& target);

// Tests record the targets instead of opening them; an empty function restores the desktop.
void SetLauncherForTesting(Launcher launcher);

// Opens the help page of the interface language from the program's data directory (the install
// prefix, or the build tree when run from it); nothing happens when the page is missing.
void OpenHelpPage();

// The help page that belongs to the program at `executablePath`, or "" when there is none: for a
// translated interface help/LANG/index.html, else help/en/index.html; for the Japanese one, and
// when neither exists, help/index.html.
wxString FindHelpPage(const wxString& executablePath, const std::string& language = "");

}  // namespace tavolen::ui
