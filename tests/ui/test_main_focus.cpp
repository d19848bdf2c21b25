// The keyboard keeps working after every path that disables controls or opens something over the
// main window: the menu strip's items by keys and by the mouse, the secondary dialogs shown for
// real and closed with Esc, the help page. After each, Space and "+" start a check and Alt+F opens
// the File menu, with real key presses through the window system.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include "EventWait.h"
#include "ScriptedMainWindow.h"
#include "res/ResourceIds.h"
#include "ui/AboutDialog.h"
#include "ui/AnswerDialog.h"
#include "ui/ToneFileDialog.h"
#include "ui/VolumeDialog.h"

namespace {

using namespace tavolen;
using namespace tavolen::test;

class MainWindowFocus : public ScriptedMainWindowTest {
protected:
    void SetUp() override
    {
        // The dialogs are shown for real and closed by the keyboard.
        noUnexpectedDialogs.letRun = true;
        ScriptedMainWindowTest::SetUp();
    }
};

struct PathCase {
    const char* name;
    std::function<std::vector<Step>()> steps;
    // What shows that the path has run, besides the window being idle again.
    std::function<bool()> ran;
};

TEST_F(MainWindowFocus, KeysStillStartChecksAfterEveryMenuItemAndDialog)
{
    const auto sounded = [this](std::size_t size) {
        return [this, size] { return !played.empty() && played.back().size == size; };
    };
    const auto always = [] { return true; };
    const PathCase cases[] = {
        {"continuous tone by Alt+S, C", [this] { return Item(kSoundPopup, 'c'); }, sounded(kTwoSecondImage)},
        {"silence by Alt+S, N", [this] { return Item(kSoundPopup, 'n'); }, sounded(kTwoSecondImage)},
        {"continuous tone by clicks on the Sound title and the item",
         [this] { return Join({ClickTitle(kSoundPopup)}, ClickItem(kSoundPopup, 3)); }, sounded(kTwoSecondImage)},
        {"the File menu by F10, closed by Esc",
         [this] {
             return std::vector<Step>{PressNow(WXK_F10), PressWhenPopupOpen(kFilePopup, WXK_ESCAPE)};
         },
         always},
        {"the Sound menu closed by Esc", [this] { return Item(kSoundPopup, WXK_ESCAPE); }, always},
        {"volume dialog from the menu, closed by Esc",
         [this] { return Join(Item(kSoundPopup, 'v'), EscOnDialog<ui::CVolumeDialog>("the volume dialog")); }, always},
        {"WAVE file dialog, closed by Esc",
         [this] { return Join(Item(kFilePopup, 's'), EscOnDialog<ui::CToneFileDialog>("the WAVE file dialog")); },
         always},
        {"about box, closed by Esc",
         [this] { return Join(Item(kHelpPopup, 'a'), EscOnDialog<ui::CAboutDialog>("the about box")); }, always},
        {"help page from the menu", [this] { return Item(kHelpPopup, 'u'); }, [this] { return helpOpened == 1; }},
        {"help page by F1", [this] { return std::vector<Step>{PressNow(WXK_F1)}; }, [this] { return helpOpened == 1; }},
        {"a wrong answer and its answer dialog, closed by Esc",
         [this] {
             const auto pending = [this] { return dialog->Run()->state() == RunState::AwaitingAnswer; };
             return Join({PressNow(WXK_SPACE), Press("the answer buttons", pending, '0')},
                         EscOnDialog<ui::CAnswerDialog>("the answer dialog"));
         },
         sounded(kBuzzImage)},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        helpOpened = 0;
        played.clear();
        dialog->Control(res::IDC_START)->SetFocus();
        ASSERT_TRUE(WaitFor("the start button to take the focus", [] { return FocusedId() == res::IDC_START; }));
        EXPECT_TRUE(RunSteps(c.steps(), "the path to finish", [&] { return Idle() && c.ran(); }));
        PointerToPanel();
        ExpectKeysWork();
    }
}

}  // namespace
