#pragma once
// Asks for the name of a file to write, with the platform's save dialog: a typed name without an
// extension gets the request's one (wxGTK adds none), and an existing file is replaced only after
// the user has said yes for the name that will really be written; no returns to the save dialog.

#include <functional>

#include <wx/string.h>
#include <wx/window.h>

class wxFileDialog;

namespace tavolen::ui {

struct SaveAsRequest {
    const char* title;      // UTF-8
    const char* filter;     // wx wildcard list; the first type is selected
    const char* extension;  // without the dot
    wxString initialName;
};

// Shows the file dialog and gives the chosen path, or "" when it was cancelled. Tests replace it.
using SaveDialogRunner = std::function<wxString(wxFileDialog&)>;
wxString RunSaveDialog(wxFileDialog& dialog);

// The path to write, or "" when the user gave up.
wxString AskSavePath(wxWindow* parent, const SaveAsRequest& request, const SaveDialogRunner& run);

}  // namespace tavolen::ui
