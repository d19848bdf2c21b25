#pragma once
// Asks for the name of a file to write, with the platform's save dialog: a typed name without an
// extension gets the request's one (wxGTK adds none), and an existing file is replaced only after
// the user has said yes for the name that will really be written; no returns to the save dialog.

#include <functional>

#include <wx/string.h>
#include <wx/window.h>

namespace tavolen::ui {

struct SaveAsRequest {
    const char* title;      // UTF-8
    const char* filter;     // wx wildcard list; the first type is selected
    const char* extension;  // without the dot
    wxString initialName;
};

// What the save dialog opens with. The dialog itself is made only where it is shown: a file chooser
// made and destroyed unshown can still run GTK's loading callbacks on its freed widgets.
struct SaveDialogFields {
    wxWindow* parent;
    wxString message;
    wxString wildcard;
    wxString directory;
    wxString filename;
    int filterIndex;
    long style;
};

// Shows the file dialog and gives the chosen path, or "" when it was cancelled. Tests replace it
// to inspect what it would show and answer with a path.
using SaveDialogRunner = std::function<wxString(const SaveDialogFields&)>;
wxString RunSaveDialog(const SaveDialogFields& fields);

// The path to write, or "" when the user gave up.
wxString AskSavePath(wxWindow* parent, const SaveAsRequest& request, const SaveDialogRunner& run);

}  // namespace tavolen::ui
