#include "ui/SaveAs.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "forms/FileName.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MessageBox.h"

namespace tavolen::ui {

wxString RunSaveDialog(const SaveDialogFields& fields)
{
    wxFileDialog dialog(fields.parent, fields.message, fields.directory, fields.filename, fields.wildcard,
                        fields.style);
    dialog.SetFilterIndex(fields.filterIndex);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

// The overwrite question is asked here, for the name that will really be written: GTK's own check
// sees only the typed name, before the extension is added.
wxString AskSavePath(wxWindow* parent, const SaveAsRequest& request, const SaveDialogRunner& run)
{
    wxString folder;
    wxString name = request.initialName;
    for (;;) {
        const wxString chosen = run({parent, Tr(request.title), Tr(request.filter), folder, name, 0, wxFD_SAVE});
        if (chosen.empty())
            return {};
        const wxString path = wxString::FromUTF8(forms::WithExtension(chosen.utf8_string(), request.extension));
        // Through links: a dangling link or a loop holds nothing that saving could lose.
        if (!wxFileName::Exists(path, wxFILE_EXISTS_ANY & ~wxFILE_EXISTS_NO_FOLLOW))
            return path;
        const wxString question = wxString::Format(Tr(res::text::kToneOverwriteFormat), path);
        if (AskYesNo(parent, Question::Risky, question))
            return path;
        folder = path.BeforeLast('/');
        name = path.AfterLast('/');
    }
}

}  // namespace tavolen::ui
