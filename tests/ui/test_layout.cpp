// The main window and the answer dialog as their templates describe them: every control at its
// rectangle with its text, style and tab order, the hidden cancel buttons never shown, the first
// focus, and the fonts the layouts were made with (or their stand-ins).

#include <gtest/gtest.h>
#include <wx/fontenum.h>

#include "LayoutCheck.h"
#include "MainWindowFixture.h"
#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"
#include "ui/AnswerDialog.h"
#include "ui/Fonts.h"
#include "ui/MainDialog.h"

namespace {

using namespace tavolen;
using namespace tavolen::test;

class LayoutTest : public MainWindowTest {};

TEST_F(LayoutTest, MainWindowControlsMatchTheTemplate)
{
    dialog = new ui::CMainDialog(RecordingServices());
    ExpectLayoutMatchesTemplate(*dialog);
    // The menu strip sits above the template.
    EXPECT_EQ(dialog->TemplateOrigin(), wxPoint(0, dialog->Menu().GetSize().y));
    EXPECT_EQ(dialog->Menu().GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(dialog->Menu().GetSize().x, dialog->GetClientSize().x);
}

TEST_F(LayoutTest, AnswerDialogControlsMatchTheTemplate)
{
    ui::CAnswerDialog answer;
    ExpectLayoutMatchesTemplate(answer);
}

TEST_F(LayoutTest, MainWindowTabsThroughItsButtonsInTemplateOrderAndKeepsCancelHidden)
{
    Open();
    ShowWithFocus();
    dialog->Control(res::IDOK)->SetFocus();
    ASSERT_TRUE(WaitFor("the focus on the exit button", [] { return FocusedId() == res::IDOK; }));
    dialog->InitDialog();  // first focus, as when the modal run starts
    EXPECT_TRUE(WaitFor("the first focus on the start button", [] { return FocusedId() == res::IDC_START; }));
    ExpectTabCycle(*dialog);
    // With an answer pending the answer buttons join the cycle and the frequency buttons leave it.
    dialog->RunCommand(res::IDC_START);
    dialog->Control(res::IDC_COUNT_1)->SetFocus();
    ASSERT_TRUE(WaitFor("the focus on answer 1", [] { return FocusedId() == res::IDC_COUNT_1; }));
    const std::vector<int> cycle = TabCycle(*dialog);
    EXPECT_EQ(cycle, (std::vector<int>{res::IDC_COUNT_1, res::IDC_COUNT_2, res::IDC_COUNT_3, res::IDC_COUNT_4,
                                       res::IDC_COUNT_5, res::IDC_DONT_KNOW, res::IDC_RESET, res::IDOK}));
    ExpectTabCycle(*dialog);
    EXPECT_FALSE(dialog->Control(res::IDCANCEL)->IsShown());
}

TEST_F(LayoutTest, AnswerDialogFocusesOkAndKeepsCancelHidden)
{
    ui::CAnswerDialog answer;
    answer.Show();
    ASSERT_TRUE(WaitFor("the answer dialog to be shown", [&] { return answer.IsShownOnScreen(); }));
    wxUIActionSimulator().MouseMove(answer.ClientToScreen(wxPoint(5, 5)));
    EXPECT_TRUE(WaitFor("the first focus on OK", [] { return FocusedId() == res::IDOK; }));
    EXPECT_FALSE(answer.Control(res::IDCANCEL)->IsShown());
    EXPECT_EQ(TabCycle(answer), std::vector<int>{res::IDOK});
    answer.Hide();
}

TEST_F(LayoutTest, WindowsUseTheLayoutFontsOrTheirStandIns)
{
    const wxString dialogFace = ui::DialogFont().GetFaceName();
    EXPECT_TRUE(dialogFace == wxString::FromUTF8("ＭＳ Ｐゴシック") || dialogFace == "IPAPGothic") << Utf8(dialogFace);
    EXPECT_DOUBLE_EQ(ui::DialogFont().GetFractionalPointSize(), 9.0);
    const wxString panelFace = ui::PanelFont().GetFaceName();
    EXPECT_TRUE(panelFace == "Arial" || panelFace == "Liberation Sans") << Utf8(panelFace);
    EXPECT_DOUBLE_EQ(ui::PanelFont().GetFractionalPointSize(), 22.0);

    ui::CAnswerDialog answer;
    EXPECT_EQ(answer.GetFont().GetFaceName(), dialogFace);
    dialog = new ui::CMainDialog(RecordingServices());
    EXPECT_EQ(dialog->GetFont().GetFaceName(), dialogFace);
}

}  // namespace
