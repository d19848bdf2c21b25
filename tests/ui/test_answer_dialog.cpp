// The answer dialog on the virtual display: what it shows, that its lines can be neither edited
// nor reached with Tab, and that every way of closing it ends its modal run.

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "MainWindowFixture.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "ui/AnswerDialog.h"

namespace {

using namespace tavolen;
using namespace tavolen::test;
using ui::CAnswerDialog;

constexpr char kMessage[] = "残念！ 正解は 3 回でした。";
constexpr char kPattern[] = "＿　＿　＿　○　＿　＿　＿　○　＿　○　＿　＿";

wxTextCtrl* Line(CAnswerDialog& dialog, int id)
{
    return dialog.Control<wxTextCtrl>(id);
}

void Fill(CAnswerDialog& dialog, int frequency)
{
    dialog.m_frequency = frequency;
    dialog.m_message = wxString::FromUTF8(kMessage);
    dialog.m_pattern = wxString::FromUTF8(kPattern);
}

bool ShowAndWait(CAnswerDialog& dialog)
{
    dialog.Show();
    dialog.Raise();
    if (!WaitFor("the answer dialog to be shown", [&] { return dialog.IsShownOnScreen(); }))
        return false;
    wxUIActionSimulator().MouseMove(dialog.ClientToScreen(wxPoint(5, 5)));
    return WaitFor("the answer dialog to take the keyboard", [&] { return dialog.IsActive(); });
}

TEST(AnswerDialog, ShowsTheFrequencyInItsTitleAndTheTwoLines)
{
    for (int frequency : {20, 7000, 24000}) {
        SCOPED_TRACE(frequency);
        CAnswerDialog dialog;
        Fill(dialog, frequency);
        ASSERT_TRUE(ShowAndWait(dialog));
        EXPECT_EQ(Utf8(dialog.GetTitle()), std::to_string(frequency) + " Hzのチェック");
        EXPECT_EQ(Utf8(Line(dialog, res::IDC_ANSWER_TEXT)->GetValue()), kMessage);
        EXPECT_EQ(Utf8(Line(dialog, res::IDC_PATTERN_TEXT)->GetValue()), kPattern);
        EXPECT_EQ(FocusedId(), res::IDOK);
        dialog.Hide();
    }
}

TEST(AnswerDialog, LinesCannotBeEditedAndTabKeepsTheFocusOnOk)
{
    CAnswerDialog dialog;
    Fill(dialog, 7000);
    ASSERT_TRUE(ShowAndWait(dialog));
    ASSERT_EQ(FocusedId(), res::IDOK);
    // Each Tab is handled (its release has arrived) before the focus is looked at.
    for (int modifiers : {wxMOD_NONE, wxMOD_SHIFT, wxMOD_NONE}) {
        ASSERT_TRUE(PressKey(WXK_TAB, modifiers));
        EXPECT_EQ(FocusedId(), res::IDOK) << (modifiers ? "Shift+Tab" : "Tab");
    }
    for (int id : {res::IDC_ANSWER_TEXT, res::IDC_PATTERN_TEXT}) {
        wxTextCtrl* line = Line(dialog, id);
        EXPECT_FALSE(line->IsEditable());
        // Typing into a line with the focus put there by hand changes nothing.
        line->SetFocus();
        ASSERT_TRUE(WaitFor("the focus on the line", [&] { return FocusedId() == id; }));
        ASSERT_TRUE(PressKey('x'));
        EXPECT_EQ(Utf8(line->GetValue()), id == res::IDC_ANSWER_TEXT ? kMessage : kPattern);
    }
    dialog.Hide();
}

// Runs the dialog modally, closes it with `close` once it is up, and gives the result of the run.
int RunAndClose(const std::function<void(CAnswerDialog&)>& close)
{
    CAnswerDialog dialog;
    Fill(dialog, 7000);
    return RunModallyAnd(dialog, wxPoint(5, 5), [&] { close(dialog); });
}

TEST(AnswerDialog, OkEnterSpaceEscAndTheCloseBoxAllEndIt)
{
    struct Case {
        const char* name;
        std::function<void(CAnswerDialog&)> close;
        int result;
    };
    const Case cases[] = {
        {"OK clicked",
         [](CAnswerDialog& d) {
             wxUIActionSimulator simulator;
             wxWindow* ok = d.Control(res::IDOK);
             simulator.MouseMove(ok->ClientToScreen(wxPoint(ok->GetSize().x / 2, ok->GetSize().y / 2)));
             simulator.MouseClick();
         },
         res::IDOK},
        {"Enter", [](CAnswerDialog&) { wxUIActionSimulator().Char(WXK_RETURN); }, res::IDOK},
        {"Space", [](CAnswerDialog&) { wxUIActionSimulator().Char(WXK_SPACE); }, res::IDOK},
        {"Esc", [](CAnswerDialog&) { wxUIActionSimulator().Char(WXK_ESCAPE); }, res::IDCANCEL},
        // What the window manager's close box sends.
        {"close box", [](CAnswerDialog& d) { d.Close(); }, res::IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunAndClose(c.close), c.result);
    }
}

}  // namespace
