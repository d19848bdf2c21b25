#include "ui/AnswerDialog.h"

#include <wx/textctrl.h>

#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "ui/Accessible.h"
#include "ui/InterfaceLanguage.h"

namespace tavolen::ui {

CAnswerDialog::CAnswerDialog(wxWindow* parent)
    : CTemplateDialog(parent, res::AnswerDialogTemplate())
{}

namespace {

// The check run writes a pattern in the marks of the Japanese texts: ○ for a sounding 200 ms, ＿
// for a silent one, each followed by an ideographic space.
bool IsToneMark(wxUniChar c)
{
    return c == wxUniChar(0x25CB);
}
bool IsSilenceMark(wxUniChar c)
{
    return c == wxUniChar(0xFF3F);
}

}  // namespace

PatternForms ReadPattern(const wxString& checkPattern)
{
    PatternForms forms;
    for (const wxUniChar c : checkPattern) {
        if (!IsToneMark(c) && !IsSilenceMark(c))
            continue;
        const bool tone = IsToneMark(c);
        forms.marks += Tr(tone ? res::text::kPatternToneMark : res::text::kPatternSilenceMark);
        if (!forms.words.empty())
            forms.words += Tr(res::text::kPatternWordSeparator);
        forms.words += Tr(tone ? res::text::kPatternToneWord : res::text::kPatternSilenceWord);
    }
    // Nothing follows the last mark.
    while (!forms.marks.empty() && (forms.marks.Last() == ' ' || forms.marks.Last() == wxUniChar(0x3000)))
        forms.marks.RemoveLast();
    return forms;
}

bool CAnswerDialog::OnInitDialog()
{
    SetTitle(wxString::Format(Tr(res::text::kAnswerTitleFormat), m_frequency));
    if (auto* line = Control<wxTextCtrl>(res::IDC_ANSWER_TEXT))
        line->ChangeValue(m_message);
    if (auto* line = Control<wxTextCtrl>(res::IDC_PATTERN_TEXT)) {
        const PatternForms pattern = ReadPattern(m_pattern);
        line->ChangeValue(pattern.marks);
        // Read out, the marks would be a string of symbols.
        SetAccessibleName(line, NamedValue(Tr(res::text::kPatternGroup), pattern.words));
    }
    return true;
}

}  // namespace tavolen::ui
