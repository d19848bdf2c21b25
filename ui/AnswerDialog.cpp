#include "ui/AnswerDialog.h"

#include <wx/textctrl.h>

#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "ui/InterfaceLanguage.h"

namespace tavolen::ui {

CAnswerDialog::CAnswerDialog(wxWindow* parent) : CTemplateDialog(parent, res::AnswerDialogTemplate()) {}

bool CAnswerDialog::OnInitDialog()
{
    SetTitle(wxString::Format(Tr(res::text::kAnswerTitleFormat), m_frequency));
    if (auto* line = Control<wxTextCtrl>(res::IDC_ANSWER_TEXT))
        line->ChangeValue(m_message);
    if (auto* line = Control<wxTextCtrl>(res::IDC_PATTERN_TEXT))
        line->ChangeValue(m_pattern);
    return true;
}

}  // namespace tavolen::ui
