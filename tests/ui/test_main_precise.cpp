// The precise check in the main window: chosen in the Sound menu and remembered across a restart;
// a new kind asks first when the run has begun; its frequency buttons stay greyed, the method
// choosing every frequency; and it ends by itself, saying so, with the start button greyed until
// a new run.

#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>

#include "SettingsMainWindowFixture.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "settings/EarSetting.h"
#include "ui/InterfaceLanguage.h"

namespace tavolen::test {
namespace {

class MainPreciseTest : public SettingsMainWindowTest {
protected:
    void ExpectKind(CheckKind kind)
    {
        const bool precise = kind == CheckKind::Precise;
        SCOPED_TRACE(precise ? "precise" : "staircase");
        EXPECT_EQ(dialog->Run()->kind(), kind);
        EXPECT_EQ(dialog->Menu().IsChecked(res::ID_SOUND_PRECISE_CHECK), precise);
        EXPECT_EQ(dialog->Menu().IsChecked(res::ID_SOUND_STAIRCASE_CHECK), !precise);
        for (const int id : kFrequencyButtons)
            EXPECT_EQ(dialog->Control(id)->IsEnabled(), !precise) << id;
        EXPECT_EQ(dialog->Panel().Texts().frequency,
                  forms::FormatPanelTexts(dialog->Run()->frequency(), 0, 0, 0).frequency);
    }
};

TEST_F(MainPreciseTest, TheKindIsRememberedAndANewKindAsksOnceTheRunHasBegun)
{
    Open();
    ExpectKind(CheckKind::Staircase);
    ASSERT_TRUE(dialog->Menu().Activate(res::ID_SOUND_PRECISE_CHECK));
    ExpectKind(CheckKind::Precise);
    EXPECT_NE(SettingsText().find("check=precise\n"), std::string::npos);
    EXPECT_TRUE(boxes.boxes.empty());

    Restart();
    ExpectKind(CheckKind::Precise);
    const int chosen = dialog->Run()->frequency();
    dialog->RunCommand(res::IDC_UP_1K);
    EXPECT_EQ(dialog->Run()->frequency(), chosen);

    // One answer: the other kind asks first, and No keeps the run.
    dialog->RunCommand(res::IDC_START);
    dialog->RunCommand(res::IDC_COUNT_1);
    ASSERT_EQ(dialog->Run()->questionsAsked(), 1);
    boxes.Queue(wxID_NO);
    ASSERT_TRUE(dialog->Menu().Activate(res::ID_SOUND_STAIRCASE_CHECK));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, Utf8(ui::Tr(res::text::kKindChangeQuestion)));
    ExpectKind(CheckKind::Precise);
    EXPECT_EQ(dialog->Run()->questionsAsked(), 1);
    boxes.Queue(wxID_YES);
    ASSERT_TRUE(dialog->Menu().Activate(res::ID_SOUND_STAIRCASE_CHECK));
    ExpectKind(CheckKind::Staircase);
    EXPECT_EQ(dialog->Run()->frequency(), 8000);
    EXPECT_EQ(dialog->Run()->questionsAsked(), 0);
    EXPECT_NE(SettingsText().find("check=staircase\n"), std::string::npos);
}

TEST_F(MainPreciseTest, EndsByItselfSayingSoAndOnlyANewRunStartsAgain)
{
    Open();
    ASSERT_TRUE(dialog->Menu().Activate(res::ID_SOUND_PRECISE_CHECK));
    // The default draws give one tone: a listener who hears everything, so the check asks up to
    // the top and ends with its questions.
    for (int q = 0; q < kPreciseQuestions; ++q) {
        dialog->RunCommand(res::IDC_START);
        ASSERT_EQ(dialog->Run()->state(), RunState::AwaitingAnswer) << q;
        dialog->RunCommand(res::IDC_COUNT_1);
    }
    EXPECT_EQ(dialog->Run()->preciseEnd(), PreciseEnd::AllQuestions);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, Utf8(ui::Tr(res::text::kPreciseEndedAllQuestions)));
    EXPECT_TRUE(boxes.boxes[0].style & wxICON_INFORMATION);
    EXPECT_FALSE(dialog->Control(res::IDC_START)->IsEnabled());
    dialog->RunCommand(res::IDC_START);
    EXPECT_EQ(dialog->Run()->questionsAsked(), kPreciseQuestions);

    dialog->RunCommand(res::IDC_RESET);
    EXPECT_TRUE(dialog->Control(res::IDC_START)->IsEnabled());
    ExpectKind(CheckKind::Precise);
}

}  // namespace
}  // namespace tavolen::test
