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
#include "MainWindowFixture.h"
#include "res/ResourceIds.h"
#include "ui/AboutDialog.h"
#include "ui/AnswerDialog.h"
#include "ui/ToneFileDialog.h"
#include "ui/VolumeDialog.h"

namespace {

using namespace tavolen;
using namespace tavolen::test;

constexpr int kFilePopup = 0, kSoundPopup = 1, kHelpPopup = 2;

class MainWindowFocus : public MainWindowTest {
protected:
    void SetUp() override
    {
        noUnexpectedDialogs.letRun = true;
        Open();
        ShowWithFocus();
        for (std::size_t i = 0; i < dialog->Menu().PopupCount(); ++i) {
            wxMenu& popup = dialog->Menu().Popup(i);
            popup.Bind(wxEVT_MENU_OPEN, [this, i](wxMenuEvent& event) {
                openPopup = static_cast<int>(i);
                event.Skip();
            });
            popup.Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& event) {
                openPopup = -1;
                event.Skip();
            });
        }
    }

    bool Idle() const { return dialog->Run()->state() == RunState::Idle && openPopup < 0 && !ModalDialogOpen(dialog); }

    Step Press(std::string awaited, std::function<bool()> ready, int key, int modifiers = wxMOD_NONE)
    {
        return {std::move(awaited), std::move(ready), [key, modifiers] { Simulator().Char(key, modifiers); }};
    }
    Step PressNow(int key, int modifiers = wxMOD_NONE)
    {
        return Press("nothing", [] { return true; }, key, modifiers);
    }
    Step PressWhenPopupOpen(int popup, int key)
    {
        return Press("popup " + std::to_string(popup) + " to open", [this, popup] { return openPopup == popup; }, key);
    }
    // Esc on a dialog of type T once it is up, with the pointer put over it: with no window
    // manager the keyboard follows the pointer.
    template <class T>
    std::vector<Step> EscOnDialog(const std::string& name)
    {
        return {{name + " to be shown", [] { return ShownDialog<T>() != nullptr; },
                 [] {
                     T* shown = ShownDialog<T>();
                     Simulator().MouseMove(shown->ClientToScreen(wxPoint(3, 3)));
                 }},
                Press(name + " to take the keyboard", [] { T* d = ShownDialog<T>(); return d && d->IsActive(); },
                      WXK_ESCAPE)};
    }
    // A click in the middle of a title of the menu strip.
    Step ClickTitle(int popup)
    {
        return {"nothing", [] { return true; }, [this, popup] {
                    wxUIActionSimulator& simulator = Simulator();
                    simulator.MouseMove(dialog->Menu().ClientToScreen(dialog->Menu().TitleRect(popup).GetPosition() +
                                                                      wxPoint(4, 4)));
                    simulator.MouseClick();
                }};
    }
    // The pointer back over the results panel, where a window manager would give the keyboard back
    // to the main window once a dialog over it closes.
    void PointerToPanel()
    {
        Simulator().MouseMove(dialog->ClientToScreen(dialog->Panel().Geometry().frequencyOrigin));
        WaitFor("the main window to take the keyboard", [this] { return dialog->IsActive(); });
    }

    // Space and "+" each start a check (answered right with 1), and Alt+F opens the File menu.
    void ExpectKeysWork()
    {
        CheckRun& run = *dialog->Run();
        const std::pair<int, int> starts[] = {{WXK_SPACE, wxMOD_NONE}, {'=', wxMOD_SHIFT}};
        for (const auto& [key, modifiers] : starts) {
            SCOPED_TRACE(key == WXK_SPACE ? "Space" : "+");
            const int trials = run.trials();
            // Once a key is lost, so are the rest: one failure says it.
            if (!PressKey(key, modifiers))
                return;
            EXPECT_TRUE(WaitFor("a check to start", [&] { return run.trials() == trials + 1; }));
            EXPECT_TRUE(PressKey('1'));
            EXPECT_TRUE(WaitFor("the answer to be taken", [&] { return run.state() == RunState::Idle; }));
        }
        EXPECT_TRUE(RunSteps({PressNow('f', wxMOD_ALT), PressWhenPopupOpen(kFilePopup, WXK_ESCAPE)},
                             "the File menu to close", [this] { return Idle(); }))
            << "Alt+F";
    }

    int openPopup = -1;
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
        {"continuous tone by Alt+S, C",
         [this] {
             return std::vector<Step>{PressNow('s', wxMOD_ALT), PressWhenPopupOpen(kSoundPopup, 'c')};
         },
         sounded(kTwoSecondImage)},
        {"silence by Alt+S, N",
         [this] {
             return std::vector<Step>{PressNow('s', wxMOD_ALT), PressWhenPopupOpen(kSoundPopup, 'n')};
         },
         sounded(kTwoSecondImage)},
        {"continuous tone by a click on the Sound title, then C",
         [this] {
             return std::vector<Step>{ClickTitle(kSoundPopup), PressWhenPopupOpen(kSoundPopup, 'c')};
         },
         sounded(kTwoSecondImage)},
        {"the File menu by F10, closed by Esc",
         [this] {
             return std::vector<Step>{PressNow(WXK_F10), PressWhenPopupOpen(kFilePopup, WXK_ESCAPE)};
         },
         always},
        {"the Sound menu closed by Esc",
         [this] {
             return std::vector<Step>{PressNow('s', wxMOD_ALT), PressWhenPopupOpen(kSoundPopup, WXK_ESCAPE)};
         },
         always},
        {"volume dialog from the menu, closed by Esc",
         [this] {
             std::vector<Step> steps{PressNow('s', wxMOD_ALT), PressWhenPopupOpen(kSoundPopup, 'v')};
             for (Step& s : EscOnDialog<ui::CVolumeDialog>("the volume dialog"))
                 steps.push_back(std::move(s));
             return steps;
         },
         always},
        {"WAVE file dialog, closed by Esc",
         [this] {
             std::vector<Step> steps{PressNow('f', wxMOD_ALT), PressWhenPopupOpen(kFilePopup, 's')};
             for (Step& s : EscOnDialog<ui::CToneFileDialog>("the WAVE file dialog"))
                 steps.push_back(std::move(s));
             return steps;
         },
         always},
        {"about box, closed by Esc",
         [this] {
             std::vector<Step> steps{PressNow('h', wxMOD_ALT), PressWhenPopupOpen(kHelpPopup, 'a')};
             for (Step& s : EscOnDialog<ui::CAboutDialog>("the about box"))
                 steps.push_back(std::move(s));
             return steps;
         },
         always},
        {"help page from the menu",
         [this] {
             return std::vector<Step>{PressNow('h', wxMOD_ALT), PressWhenPopupOpen(kHelpPopup, 'u')};
         },
         [this] { return helpOpened == 1; }},
        {"help page by F1", [this] { return std::vector<Step>{PressNow(WXK_F1)}; },
         [this] { return helpOpened == 1; }},
        {"a wrong answer and its answer dialog, closed by Esc",
         [this] {
             std::vector<Step> steps{PressNow(WXK_SPACE),
                                     Press("the answer buttons", [this] { return dialog->Run()->state() ==
                                                                                 RunState::AwaitingAnswer; },
                                             '0')};
             for (Step& s : EscOnDialog<ui::CAnswerDialog>("the answer dialog"))
                 steps.push_back(std::move(s));
             return steps;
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
