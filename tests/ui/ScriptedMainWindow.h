#pragma once
// A main window driven the way a listener drives it: real key presses and clicks through the
// window system, scripted as steps that also run while one of the menu strip's popups or a modal
// dialog has the keyboard. The fixture knows which popup is open and which of its items is
// highlighted.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include "EventWait.h"
#include "MainWindowFixture.h"
#include "res/ResourceIds.h"

namespace tavolen::test {

inline constexpr int kFilePopup = 0, kSoundPopup = 1, kHelpPopup = 2;
inline constexpr char kTitleLetters[] = {'f', 's', 'h'};  // Alt and this letter open the popup

inline std::vector<Step> Join(std::vector<Step> first, std::vector<Step> then)
{
    for (Step& step : then)
        first.push_back(std::move(step));
    return first;
}

class ScriptedMainWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        Open();
        ShowWithFocus();
        for (std::size_t i = 0; i < dialog->Menu().PopupCount(); ++i) {
            wxMenu& popup = dialog->Menu().Popup(i);
            popup.Bind(wxEVT_MENU_OPEN, [this, i](wxMenuEvent& event) {
                openPopup = static_cast<int>(i);
                ++popupsOpened;
                highlighted = wxID_NONE;
                event.Skip();
            });
            popup.Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& event) {
                openPopup = -1;
                event.Skip();
            });
            popup.Bind(wxEVT_MENU_HIGHLIGHT, [this](wxMenuEvent& event) {
                highlighted = event.GetMenuId();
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
        return Press(
            "nothing", [] { return true; }, key, modifiers);
    }
    Step PressWhenPopupOpen(int popup, int key)
    {
        return Press(
            "popup " + std::to_string(popup) + " to open", [this, popup] { return openPopup == popup; }, key);
    }
    // The item of `popup` marked with `letter`, chosen by the keys: Alt and the title's letter,
    // then the item's letter.
    std::vector<Step> Item(int popup, int letter)
    {
        return {PressNow(kTitleLetters[popup], wxMOD_ALT), PressWhenPopupOpen(popup, letter)};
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
                Press(
                    name + " to take the keyboard",
                    [] {
                        T* d = ShownDialog<T>();
                        return d && d->IsActive();
                    },
                    WXK_ESCAPE)};
    }
    // A click in the middle of a title of the menu strip.
    Step ClickTitle(int popup)
    {
        return {"nothing", [] { return true; },
                [this, popup] {
                    wxUIActionSimulator& simulator = Simulator();
                    const wxRect title = dialog->Menu().TitleRect(popup);
                    simulator.MouseMove(dialog->Menu().ClientToScreen(title.GetPosition() + title.GetSize() / 2));
                    simulator.MouseClick();
                }};
    }
    // Moves the pointer down the open popup until the item at `position` (separators count) is
    // highlighted, then clicks it. The popup hangs from the bottom left of its title.
    std::vector<Step> ClickItem(int popup, std::size_t position)
    {
        const int item = dialog->Menu().Popup(popup).FindItemByPosition(position)->GetId();
        auto y = std::make_shared<int>(0);
        return {{"item " + std::to_string(position) + " of popup " + std::to_string(popup) + " to be highlighted",
                 [this, popup, item, y] {
                     if (openPopup == popup && highlighted == item)
                         return true;
                     if (openPopup == popup && *y < 300) {
                         const wxPoint corner = dialog->Menu().ClientToScreen(
                             dialog->Menu().TitleRect(popup).GetBottomLeft());
                         Simulator().MouseMove(corner + wxPoint(12, *y += 3));
                     }
                     return false;
                 },
                 [] { Simulator().MouseClick(); }}};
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
        EXPECT_TRUE(RunSteps(Item(kFilePopup, WXK_ESCAPE), "the File menu to close", [this] { return Idle(); }))
            << "Alt+F";
    }

    int openPopup = -1;  // the popup shown, or -1
    int popupsOpened = 0;
    int highlighted = wxID_NONE;  // the item of the open popup under the pointer or the keys
};

}  // namespace tavolen::test
