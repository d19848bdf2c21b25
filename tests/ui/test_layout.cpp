// The main window and the answer dialog as their templates describe them: every control at its
// rectangle with its text, style and tab order, the hidden cancel buttons never shown, the first
// focus, and the faces the layouts were made with (or their stand-ins) under every locale.

#include <fontconfig/fontconfig.h>

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

// The family names of the font that fontconfig's matching (the toolkit's too) gives for `face`,
// and whether it is fixed-pitch.
struct MatchedFont {
    std::vector<std::string> families;
    bool fixedPitch = false;
};

MatchedFont Match(const wxString& face)
{
    MatchedFont matched;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.utf8_str().data()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* font = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* family = nullptr;
        for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
            matched.families.emplace_back(reinterpret_cast<const char*>(family));
        int spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
        matched.fixedPitch = spacing >= FC_DUAL;
        FcPatternDestroy(font);
    }
    FcPatternDestroy(pattern);
    return matched;
}

// The same faces under every locale the tests run in: the Latin names the lists give, not the
// fallback that a lookup by the locale's own names used to end in under Japanese.
TEST_F(LayoutTest, WindowsGetTheLayoutFacesOrTheirStandInsUnderEveryLocale)
{
    dialog = new ui::CMainDialog(RecordingServices());
    ui::CAnswerDialog answer;
    struct Case {
        const char* use;
        wxFont font;
        std::vector<std::string> faces;  // the face the layout was made with, then its stand-in
        double points;
        bool fixedPitch;
    } cases[] = {
        {"dialog (a control of the main window)",
         dialog->Control(res::IDC_COUNT_1)->GetFont(),
         {"ＭＳ Ｐゴシック", "IPAPGothic"},
         9,
         false},
        {"dialog (a line of the answer dialog)",
         answer.Control(res::IDC_ANSWER_TEXT)->GetFont(),
         {"ＭＳ Ｐゴシック", "IPAPGothic"},
         9,
         false},
        {"results panel", ui::PanelFont(), {"Arial", "Liberation Sans"}, 22, false},
        {"volume warning", ui::WarningFont(), {"ＭＳ ゴシック", "IPAGothic"}, 10.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        const std::string face = Utf8(c.font.GetFaceName());
        EXPECT_THAT(c.faces, testing::Contains(face));
        EXPECT_DOUBLE_EQ(c.font.GetFractionalPointSize(), c.points);
        // The face is installed under that name, and it is the font the toolkit then draws with.
        const MatchedFont matched = Match(c.font.GetFaceName());
        EXPECT_THAT(matched.families, testing::Contains(face));
        EXPECT_EQ(matched.fixedPitch, c.fixedPitch);
    }
}

}  // namespace
