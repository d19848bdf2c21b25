// The main window's menu strip with real input: each title opens its popup by a click, by Alt and
// its marked letter, the first by F10; Esc closes a popup without a command and without ending
// the program; items are chosen by their letters or a click, grayed ones not at all; and the
// strip never takes the keyboard focus.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EventWait.h"
#include "ScriptedMainWindow.h"
#include "res/ResourceIds.h"

namespace {

using namespace tavolen;
using namespace tavolen::test;

class MenuStrip : public ScriptedMainWindowTest {};

TEST_F(MenuStrip, EachWayOfOpeningAPopupOpensItsOwnAndEscClosesItWithNothingElse)
{
    struct Case {
        std::string name;
        std::function<Step()> open;
        int popup;
    };
    std::vector<Case> cases = {
        {"F10", [this] { return PressNow(WXK_F10); }, kFilePopup},
    };
    for (int i = 0; i < 3; ++i) {
        cases.push_back({"a click on title " + std::to_string(i), [this, i] { return ClickTitle(i); }, i});
        cases.push_back(
            {std::string("Alt+") + kTitleLetters[i], [this, i] { return PressNow(kTitleLetters[i], wxMOD_ALT); }, i});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int opened = popupsOpened;
        EXPECT_TRUE(RunSteps({c.open(), PressWhenPopupOpen(c.popup, WXK_ESCAPE)}, "the popup to close",
                             [this] { return Idle(); }));
        EXPECT_EQ(popupsOpened, opened + 1) << "one popup, once";
        EXPECT_TRUE(dialog->IsShown()) << "Esc in a popup ends the program";
        EXPECT_TRUE(played.empty());
        EXPECT_EQ(helpOpened, 0);
        EXPECT_EQ(FocusedId(), res::IDC_START) << "the strip took the focus";
        PointerToPanel();
    }
}

TEST_F(MenuStrip, AnAltLetterNoTitleMarksOpensNothing)
{
    const int releases = InputArrivals::Get().keyReleases;
    EXPECT_TRUE(RunSteps({PressNow('q', wxMOD_ALT)}, "Alt+Q to be handled",
                         [&] { return InputArrivals::Get().keyReleases > releases && Idle(); }));
    EXPECT_EQ(popupsOpened, 0);
    EXPECT_TRUE(dialog->IsShown());
}

TEST_F(MenuStrip, ItemsAreChosenByTheirLettersAndByClicks)
{
    // Alt+S, A: the automatic change item toggles, twice.
    for (bool expected : {false, true}) {
        EXPECT_TRUE(RunSteps(Item(kSoundPopup, 'a'), "the item's command",
                             [&] { return Idle() && dialog->Run()->autoChange() == expected; }));
        EXPECT_EQ(dialog->Menu().IsChecked(res::ID_SOUND_AUTO_CHANGE), expected);
    }
    // A click on the title, then on the first item of the Help menu: the help page.
    EXPECT_TRUE(RunSteps(Join({ClickTitle(kHelpPopup)}, ClickItem(kHelpPopup, 0)), "the help page to open",
                         [this] { return Idle() && helpOpened == 1; }));
    // The continuous tone by a click, once the pointer has highlighted it.
    PointerToPanel();
    EXPECT_TRUE(RunSteps(Join({ClickTitle(kSoundPopup)}, ClickItem(kSoundPopup, 3)), "the continuous tone",
                         [this] { return Idle() && played.size() == 1 && played[0].size == kTwoSecondImage; }));
}

TEST_F(MenuStrip, GrayedItemsCannotBeChosenWhileAnAnswerIsPending)
{
    ASSERT_TRUE(PressKey(WXK_SPACE));
    ASSERT_EQ(dialog->Run()->state(), RunState::AwaitingAnswer);
    const std::size_t sounds = played.size();
    // V (volume), C (continuous tone) and N (silence) do nothing; the popup stays for Esc. A volume
    // dialog would fail the test as unexpected.
    for (int letter : {'v', 'c', 'n'}) {
        SCOPED_TRACE(static_cast<char>(letter));
        EXPECT_TRUE(RunSteps(Join(Item(kSoundPopup, letter), {PressNow(WXK_ESCAPE)}), "the Sound menu to close",
                             [this] { return openPopup < 0; }));
        EXPECT_EQ(played.size(), sounds);
        EXPECT_EQ(dialog->Run()->state(), RunState::AwaitingAnswer);
    }
    EXPECT_TRUE(PressKey('1'));
    EXPECT_EQ(dialog->Run()->state(), RunState::Idle);
}

}  // namespace
