// The accelerator table: which command a key press stands for (character entries by the
// character typed, whatever key typed it; key entries by the key, with exactly the modifiers the
// entry names), and real key presses reaching the check run before the focused button sees them.

#include <string>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "res/ResourceIds.h"
#include "ui/Accelerators.h"
#include "ui/AnswerDialog.h"

namespace {

using namespace tavolen;
using namespace tavolen::test;
using ui::FindAcceleratorCommand;

// X key symbols, as GTK reports them in the raw key code.
constexpr std::uint32_t kSymPlus = '+', kSymMinus = '-', kSymQuestion = '?', kSymEqual = '=';
constexpr std::uint32_t kSymKpAdd = 0xFFAB, kSymKpSubtract = 0xFFAD, kSymKp0 = 0xFFB0, kSymKp3 = 0xFFB3;
constexpr std::uint32_t kSymKpHome = 0xFF95, kSymKpEnter = 0xFF8D;

struct Press {
    const char* what;
    int keyCode;           // what a key-down event carries: the key without Shift
    std::uint32_t symbol;  // the raw code: the symbol the key typed with the modifiers applied
    int modifiers;
    int command;  // 0: none
};

wxKeyEvent MakeEvent(const Press& p)
{
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = p.keyCode;
    event.m_rawCode = p.symbol;
    event.m_uniChar = static_cast<wxChar>(p.keyCode < WXK_START ? p.keyCode : 0);
    event.SetShiftDown(p.modifiers & wxMOD_SHIFT);
    event.SetControlDown(p.modifiers & wxMOD_CONTROL);
    event.SetAltDown(p.modifiers & wxMOD_ALT);
    return event;
}

TEST(Accelerators, MatchTypedCharactersAndKeys)
{
    const Press presses[] = {
        // Character entries: the character, from whichever key and layout.
        {"+ as Shift+= (US)", '=', kSymPlus, wxMOD_SHIFT, res::IDC_START},
        {"+ on its own key (German)", '+', kSymPlus, wxMOD_NONE, res::IDC_START},
        {"+ on the keypad", WXK_NUMPAD_ADD, kSymKpAdd, wxMOD_NONE, res::IDC_START},
        {"-", '-', kSymMinus, wxMOD_NONE, res::IDC_DONT_KNOW},
        {"- on the keypad", WXK_NUMPAD_SUBTRACT, kSymKpSubtract, wxMOD_NONE, res::IDC_DONT_KNOW},
        {"0", '0', '0', wxMOD_NONE, res::IDC_DONT_KNOW},
        {"0 on the keypad", WXK_NUMPAD0, kSymKp0, wxMOD_NONE, res::IDC_DONT_KNOW},
        {"1", '1', '1', wxMOD_NONE, res::IDC_COUNT_1},
        {"2", '2', '2', wxMOD_NONE, res::IDC_COUNT_2},
        {"3 on the keypad", WXK_NUMPAD3, kSymKp3, wxMOD_NONE, res::IDC_COUNT_3},
        {"4", '4', '4', wxMOD_NONE, res::IDC_COUNT_4},
        {"5", '5', '5', wxMOD_NONE, res::IDC_COUNT_5},
        {"? as Shift+/", '/', kSymQuestion, wxMOD_SHIFT, res::IDC_DONT_KNOW},
        {"= is nothing", '=', kSymEqual, wxMOD_NONE, 0},
        {"Ctrl+1 is nothing", '1', '1', wxMOD_CONTROL, 0},
        {"Alt+- is nothing", '-', kSymMinus, wxMOD_ALT, 0},
        // Key entries: the key, with no modifier unless the entry names one.
        {"C", 'C', 'c', wxMOD_NONE, res::IDC_RESET},
        {"Shift+C", 'C', 'C', wxMOD_SHIFT, 0},
        {"Ctrl+C", 'C', 'c', wxMOD_CONTROL, 0},
        {"Ctrl+X", 'X', 'x', wxMOD_CONTROL, res::IDOK},
        {"X", 'X', 'x', wxMOD_NONE, 0},
        {"Esc", WXK_ESCAPE, 0xFF1B, wxMOD_NONE, res::IDOK},
        {"Shift+Esc", WXK_ESCAPE, 0xFF1B, wxMOD_SHIFT, 0},
        {"F1", WXK_F1, 0xFFBE, wxMOD_NONE, res::ID_HELP_USAGE},
        {"Home", WXK_HOME, 0xFF50, wxMOD_NONE, res::IDC_SET_8K},
        {"Home on the keypad", WXK_NUMPAD_HOME, kSymKpHome, wxMOD_NONE, res::IDC_SET_8K},
        {"Left", WXK_LEFT, 0xFF51, wxMOD_NONE, res::IDC_DOWN_10},
        {"Up", WXK_UP, 0xFF52, wxMOD_NONE, res::IDC_UP_100},
        {"Right", WXK_RIGHT, 0xFF53, wxMOD_NONE, res::IDC_UP_10},
        {"Down", WXK_DOWN, 0xFF54, wxMOD_NONE, res::IDC_DOWN_100},
        {"Down on the keypad", WXK_NUMPAD_DOWN, 0xFF99, wxMOD_NONE, res::IDC_DOWN_100},
        {"Page Up", WXK_PAGEUP, 0xFF55, wxMOD_NONE, res::IDC_UP_1K},
        {"Page Down", WXK_PAGEDOWN, 0xFF56, wxMOD_NONE, res::IDC_DOWN_1K},
        {"Enter", WXK_RETURN, 0xFF0D, wxMOD_NONE, res::IDC_START},
        {"Enter on the keypad", WXK_NUMPAD_ENTER, kSymKpEnter, wxMOD_NONE, res::IDC_START},
        {"Space", WXK_SPACE, ' ', wxMOD_NONE, res::IDC_START},
        {"Ctrl+Space", WXK_SPACE, ' ', wxMOD_CONTROL, 0},
        {"Tab", WXK_TAB, 0xFF09, wxMOD_NONE, 0},
        // An event made up in code carries no key symbol: its Unicode key is the character.
        {"+ without a key symbol", '+', 0, wxMOD_NONE, res::IDC_START},
    };
    for (const Press& p : presses)
        EXPECT_EQ(FindAcceleratorCommand(MakeEvent(p)), p.command) << p.what;
}

class MainWindowKeys : public MainWindowTest {};

TEST_F(MainWindowKeys, KeysDriveWholeChecksWhicheverButtonHasTheFocus)
{
    Open();
    ShowWithFocus();
    CheckRun& run = *dialog->Run();

    // Space on a frequency button starts a check instead of pressing the button.
    dialog->Control(res::IDC_UP_1K)->SetFocus();
    ASSERT_TRUE(WaitFor("the focus on +1kHz", [] { return FocusedId() == res::IDC_UP_1K; }));
    PressKey(WXK_SPACE);
    EXPECT_EQ(run.state(), RunState::AwaitingAnswer);
    EXPECT_EQ(run.frequency(), 8000);
    PressKey('1');  // one tone: right
    EXPECT_EQ(run.correct(), 1);
    EXPECT_EQ(run.frequency(), 10000);

    // "+" typed with Shift, then "-": a wrong answer with its dialog.
    PressKey('=', wxMOD_SHIFT);
    EXPECT_EQ(run.state(), RunState::AwaitingAnswer);
    int answered = 0;
    wxTEST_DIALOG(PressKey('-'), ExpectDialog<ui::CAnswerDialog>([&](ui::CAnswerDialog& d) {
                      answered = d.m_frequency;
                      return res::IDOK;
                  }));
    EXPECT_EQ(answered, 10000);
    EXPECT_EQ(run.frequency(), 9000);

    // The keypad's "+" and a "?" typed with Shift.
    PressKey(WXK_NUMPAD_ADD);
    EXPECT_EQ(run.state(), RunState::AwaitingAnswer);
    wxTEST_DIALOG(PressKey('/', wxMOD_SHIFT),
                  ExpectDialog<ui::CAnswerDialog>([](ui::CAnswerDialog&) { return res::IDOK; }));
    EXPECT_EQ(run.state(), RunState::Idle);
    EXPECT_EQ(run.trials(), 3);

    // Frequency keys.
    const std::pair<int, int> moves[] = {{WXK_HOME, 8000}, {WXK_PAGEUP, 9000}, {WXK_UP, 9100},      {WXK_RIGHT, 9110},
                                         {WXK_LEFT, 9100}, {WXK_DOWN, 9000},   {WXK_PAGEDOWN, 8000}};
    for (const auto& [key, frequency] : moves) {
        PressKey(key);
        EXPECT_EQ(run.frequency(), frequency) << "key " << key;
    }

    // Enter starts; C starts over and drops the question.
    PressKey(WXK_RETURN);
    EXPECT_EQ(run.state(), RunState::AwaitingAnswer);
    PressKey('C');
    EXPECT_EQ(run.state(), RunState::Idle);
    EXPECT_EQ(run.trials(), 0);
    EXPECT_EQ(Utf8(dialog->Panel().Texts().rate), "---.- %");

    // An answer in Idle does nothing at all.
    const std::size_t sounds = played.size();
    PressKey('2');
    EXPECT_EQ(played.size(), sounds);

    PressKey(WXK_F1);
    EXPECT_EQ(helpOpened, 1);
    EXPECT_TRUE(dialog->IsShown());
    // The window closes on the press, so its release reaches no window.
    Simulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor("Esc to close the window", [&] { return !dialog->IsShown(); }));
}

}  // namespace
