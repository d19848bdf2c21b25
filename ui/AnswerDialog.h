#pragma once
// Shows the right answer after a wrong one: the true tone count and the slot pattern that played.
// It only displays what it is given.

#include <wx/string.h>

#include "ui/TemplateDialog.h"

namespace tavolen::ui {

// A pattern of the check run as the dialog shows it, in the interface language: its marks, and the
// words a screen reader speaks for them ("tone, silence, …").
struct PatternForms {
    wxString marks;
    wxString words;
};
PatternForms ReadPattern(const wxString& checkPattern);

class CAnswerDialog : public CTemplateDialog {
public:
    explicit CAnswerDialog(wxWindow* parent = nullptr);

    wxString m_message;
    wxString m_pattern;
    int m_frequency = 0;

protected:
    bool OnInitDialog() override;
};

}  // namespace tavolen::ui
