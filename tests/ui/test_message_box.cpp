// Every box of the program carries the program's title and its kind's icon and buttons, a
// question gives the listener's answer back, and a save that failed is told with the stop icon.

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include "EventWait.h"
#include "forms/SafeFile.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "tests/ui/ModalAnswers.h"
#include "ui/MessageBox.h"
#include "ui/SaveMessages.h"

namespace {

using namespace tavolen;
using tavolen::test::ModalAnswers;

// Masking a box's style with this keeps only the button bits, so the equality test below also
// catches a button too many, such as a stray wxCANCEL, or a missing wxNO_DEFAULT.
constexpr long kButtons = wxOK | wxYES_NO | wxCANCEL | wxNO_DEFAULT;

TEST(MessageBox, EachKindHasTheProgramTitleAndItsOwnIconAndButtons)
{
    struct Case {
        const char* name;
        std::function<void()> show;
        long icon;
        long buttons;
    };
    // The warning and the risky question share wxICON_WARNING and are told apart by their buttons
    // alone; of the two questions, only the risky one has No as its default.
    const Case cases[] = {
        {"stop", [] { ui::ShowNotice(nullptr, ui::Notice::Stop, "x"); }, wxICON_STOP, wxOK},
        {"warning", [] { ui::ShowNotice(nullptr, ui::Notice::Warning, "x"); }, wxICON_WARNING, wxOK},
        {"information", [] { ui::ShowNotice(nullptr, ui::Notice::Information, "x"); }, wxICON_INFORMATION, wxOK},
        {"question", [] { ui::AskYesNo(nullptr, ui::Question::Plain, "x"); }, wxICON_QUESTION, wxYES_NO},
        {"risky question", [] { ui::AskYesNo(nullptr, ui::Question::Risky, "x"); }, wxICON_WARNING,
         wxYES_NO | wxNO_DEFAULT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so boxes[0] is the box this case showed.
        ModalAnswers boxes;
        // wxOK shares no bit with wxYES_NO, so only the two questions queue an answer.
        if (c.buttons & wxYES_NO)
            boxes.Queue(wxID_NO);
        c.show();
        // An ASSERT, since the lines after it index boxes[0], which must exist.
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, "x");
        EXPECT_EQ(boxes.boxes[0].caption, res::LoadString(res::IDS_APP_TITLE));
        EXPECT_EQ(boxes.boxes[0].style & wxICON_MASK, c.icon);
        EXPECT_EQ(boxes.boxes[0].style & kButtons, c.buttons);
    }
}

TEST(MessageBox, AQuestionIsYesOnlyWhenAnsweredYes)
{
    // The answers are used in the order queued: the first call gets Yes, the second No, the third
    // Cancel, which must count as false just like No.
    for (ui::Question kind : {ui::Question::Plain, ui::Question::Risky}) {
        ModalAnswers boxes;
        boxes.Queue(wxID_YES);
        boxes.Queue(wxID_NO);
        boxes.Queue(wxID_CANCEL);
        EXPECT_TRUE(ui::AskYesNo(nullptr, kind, "x"));
        EXPECT_FALSE(ui::AskYesNo(nullptr, kind, "x"));
        EXPECT_FALSE(ui::AskYesNo(nullptr, kind, "x"));
    }
}

TEST(MessageBox, AFailedSaveIsAStopBoxNamingHowAndASavedOneShowsNothing)
{
    // One recorder serves the whole test: the Saved call must leave it empty, so that indices 0 to
    // 2 follow the order of the failures listed below.
    ModalAnswers boxes;
    ui::ShowSaveFailure(nullptr, forms::SaveResult::Saved, "/x/tone.wav");
    EXPECT_TRUE(boxes.boxes.empty());

    for (forms::SaveResult failure :
         {forms::SaveResult::CannotCreate, forms::SaveResult::FolderLocked, forms::SaveResult::WriteFailed})
        ui::ShowSaveFailure(nullptr, failure, "/x/tone.wav");
    ASSERT_EQ(boxes.boxes.size(), 3u);
    for (const auto& box : boxes.boxes) {
        EXPECT_EQ(box.style & wxICON_MASK, wxICON_STOP) << box.text;
        EXPECT_EQ(box.caption, res::LoadString(res::IDS_APP_TITLE));
        EXPECT_FALSE(box.text.empty());
    }
    // Index 0 is CannotCreate and 2 is WriteFailed; both were given the same path, so the texts
    // differ by cause.
    EXPECT_NE(boxes.boxes[0].text, boxes.boxes[2].text);
    EXPECT_NE(boxes.boxes[1].text.find("/x"), std::string::npos) << "the locked folder is named";
}

}  // namespace
