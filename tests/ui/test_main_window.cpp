// The main window on the virtual display with a recording player: start-up order, out-of-memory
// paths, the controls and menu items through whole checks, the menu commands and the ways the
// program ends.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/timer.h>

#include "MainWindowFixture.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "sound/CheckSounds.h"
#include "ui/AboutDialog.h"
#include "ui/AnswerDialog.h"
#include "ui/Icons.h"
#include "ui/ToneFileDialog.h"
#include "ui/VolumeDialog.h"

namespace {

using namespace tavolen;
using namespace tavolen::test;
using namespace std::chrono_literals;
using ui::CMainDialog;
using ui::VerdictMark;

// Buttons and menu items that the idle, busy and answer-pending states show, by the owner
// requests that set them.
void ExpectIdleControls(const WindowState& s)
{
    for (int id : kFrequencyButtons)
        EXPECT_TRUE(s.buttons.at(id)) << "frequency button " << id;
    // With no question open there is nothing to answer, so these are off while the frequency and
    // start buttons are on.
    for (int id : kAnswerButtons)
        EXPECT_FALSE(s.buttons.at(id)) << "answer button " << id;
    EXPECT_TRUE(s.buttons.at(res::IDC_START));
    for (int id : kIdleOnlyItems)
        EXPECT_TRUE(s.items.at(id)) << "menu item " << id;
    EXPECT_FALSE(s.busyCursor);
}

// The wait cursor is not checked here; the callers that expect one check it themselves beside this
// call.
void ExpectBusyControls(const WindowState& s)
{
    for (int id : kFrequencyButtons)
        EXPECT_FALSE(s.buttons.at(id)) << "frequency button " << id;
    for (int id : kAnswerButtons)
        EXPECT_FALSE(s.buttons.at(id)) << "answer button " << id;
    EXPECT_FALSE(s.buttons.at(res::IDC_START));
    for (int id : kIdleOnlyItems)
        EXPECT_FALSE(s.items.at(id)) << "menu item " << id;
}

// Differs from the busy state in two points: the answer buttons are on, and the wait cursor has to
// be gone. Start stays off until the question is answered or dropped.
void ExpectAnswerPendingControls(const WindowState& s)
{
    for (int id : kFrequencyButtons)
        EXPECT_FALSE(s.buttons.at(id)) << "frequency button " << id;
    for (int id : kAnswerButtons)
        EXPECT_TRUE(s.buttons.at(id)) << "answer button " << id;
    EXPECT_FALSE(s.buttons.at(res::IDC_START));
    for (int id : kIdleOnlyItems)
        EXPECT_FALSE(s.items.at(id)) << "menu item " << id;
    EXPECT_FALSE(s.busyCursor);
}

// In every state: start over, exit and the other menu items stay available.
void ExpectAlwaysAvailable(const WindowState& s)
{
    EXPECT_TRUE(s.buttons.at(res::IDC_RESET));
    EXPECT_TRUE(s.buttons.at(res::IDOK));
    for (int id : kAlwaysItems)
        EXPECT_TRUE(s.items.at(id)) << "menu item " << id;
}

// Takes the texts in the order of the panel: frequency, highest, rate. Frequencies below 10000
// need their leading space, as in " 8000 Hz", or the comparison fails.
ui::PanelTexts PanelTextsFor(const char* frequency, const char* highest, const char* rate)
{
    return {frequency, highest, rate};
}

class MainWindow : public MainWindowTest {};

TEST_F(MainWindow, StartsWithTheVolumeDialogAloneAndTakesItsVolumeWhicheverWayItClosed)
{
    // Built without start values, so the window's own ShowModal has to run the volume dialog
    // first. The expectations below are met in the order they are listed.
    dialog = new CMainDialog(RecordingServices());
    std::vector<std::string> order;
    int volumeIn = 0;
    // Starts at true, the failing value, so the check below cannot pass unless the handler really
    // ran and looked.
    bool mainShownMeanwhile = true;
    wxTEST_DIALOG(dialog->ShowModal(), ExpectDialog<ui::CVolumeDialog>([&](ui::CVolumeDialog& d) {
                      order.push_back("volume");
                      volumeIn = d.m_volume;
                      mainShownMeanwhile = dialog->IsShown();
                      // The changed volume goes back together with IDCANCEL: the main window must
                      // take 15000 even though the dialog was not closed with OK.
                      d.m_volume = 15000;
                      return res::IDCANCEL;
                  }),
                  ExpectDialog<CMainDialog>([&](CMainDialog& d) {
                      order.push_back("main");
                      EXPECT_EQ(d.Run()->volume(), 15000);
                      return res::IDOK;
                  }));
    EXPECT_EQ(order, (std::vector<std::string>{"volume", "main"}));
    EXPECT_EQ(volumeIn, 9000);
    EXPECT_FALSE(mainShownMeanwhile);

    // The verdict sounds were built with the volume the dialog gave back.
    WaveImage chime = WaveImage::Allocate(kChimeCapacity);
    // Builds a second chime at the same volume to compare with the run's own. The comparison with
    // both end iterators also fails when the lengths differ, not just the bytes.
    BuildCorrectChime(chime, 15000);
    const auto built = dialog->Run()->correctImage().bytes();
    EXPECT_TRUE(std::equal(built.begin(), built.end(), chime.bytes().begin(), chime.bytes().end()));

    EXPECT_EQ(Utf8(dialog->GetTitle()), res::text::kAppTitle);
    EXPECT_FALSE(dialog->GetIcons().IsEmpty());
    EXPECT_EQ(dialog->GetIcons().GetIconCount(), ui::IconBundle(res::IDI_APP).GetIconCount());
    EXPECT_EQ(dialog->Panel().Texts(), PanelTextsFor(" 8000 Hz", "----- Hz", "---.- %"));
    const WindowState s = CaptureState(*dialog);
    ExpectIdleControls(s);
    ExpectAlwaysAvailable(s);
    EXPECT_TRUE(dialog->Menu().IsChecked(res::ID_SOUND_AUTO_CHANGE));
}

// The program's own order: the volume dialog runs before the main window exists at all, and the
// window built afterwards starts with the volume it gave back.
TEST_F(MainWindow, TheProgramRunsTheVolumeDialogBeforeBuildingTheMainWindow)
{
    bool mainExistedMeanwhile = true;
    ui::StartValues start;
    wxTEST_DIALOG(start = ui::StartValues::Gather(), ExpectDialog<ui::CVolumeDialog>([&](ui::CVolumeDialog& d) {
                      // There is no pointer to a main window to ask at this point, so the search
                      // goes through the application's top-level windows by type.
                      mainExistedMeanwhile = std::any_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(),
                                                         [](wxWindow* w) { return dynamic_cast<CMainDialog*>(w); });
                      d.m_volume = 21000;
                      return res::IDCANCEL;
                  }));
    EXPECT_FALSE(mainExistedMeanwhile);
    ASSERT_TRUE(start.blocksObtained());
    EXPECT_EQ(start.volume, 21000);

    // The start values are moved into the window and must not be read afterwards. Only the main
    // dialog is expected below, so asking for the volume a second time would fail the test.
    dialog = new CMainDialog(RecordingServices(), std::move(start));
    wxTEST_DIALOG(dialog->ShowModal(), ExpectDialog<CMainDialog>([](CMainDialog& d) {
                      EXPECT_EQ(d.Run()->volume(), 21000);
                      return res::IDOK;
                  }));
}

TEST_F(MainWindow, EveryButtonHasItsTipAndStartOverNamesTheCKey)
{
    Open();
    const std::pair<int, const char*> tips[] = {
        {res::IDC_SET_8K, res::text::kTipSet8k},
        {res::IDC_SET_16K, res::text::kTipSet16k},
        {res::IDC_UP_1K, res::text::kTipUp1k},
        {res::IDC_DOWN_1K, res::text::kTipDown1k},
        {res::IDC_UP_100, res::text::kTipUp100},
        {res::IDC_DOWN_100, res::text::kTipDown100},
        {res::IDC_UP_10, res::text::kTipUp10},
        {res::IDC_DOWN_10, res::text::kTipDown10},
        {res::IDC_START, res::text::kTipStart},
        {res::IDC_COUNT_1, res::text::kTipCount1},
        {res::IDC_COUNT_2, res::text::kTipCount2},
        {res::IDC_COUNT_3, res::text::kTipCount3},
        {res::IDC_COUNT_4, res::text::kTipCount4},
        {res::IDC_COUNT_5, res::text::kTipCount5},
        {res::IDC_DONT_KNOW, res::text::kTipDontKnow},
        {res::IDC_RESET, res::text::kTipReset},
        {res::IDOK, res::text::kTipExit},
    };
    for (const auto& [id, text] : tips)
        EXPECT_EQ(Utf8(dialog->Control(id)->GetToolTipText()), text) << "button " << id;
    EXPECT_NE(Utf8(dialog->Control(res::IDC_RESET)->GetToolTipText()).find("[C]"), std::string::npos);
    // The control with this id is the exception and must carry no tip.
    EXPECT_TRUE(dialog->Control(res::IDCANCEL)->GetToolTipText().empty());
}

// The allocator is handed over as a plain function, which cannot carry state, so its counter and
// the number of the failing call live in globals.
int g_allocations = 0;
int g_failingAllocation = 0;
void* FailingAllocator(std::size_t size)
{
    // Counts before comparing, so calls are numbered from 1. With the failing number at 2, the
    // first call gets memory and the second gets null; calls after that would get memory again.
    return ++g_allocations == g_failingAllocation ? nullptr : std::malloc(size);
}

TEST_F(MainWindow, ABlockThatCannotBeAllocatedIsReportedAndTheWindowNeverShows)
{
    // Each pass lets a different one of the first three allocations fail, so the blocks obtained
    // before it vary from none to two.
    for (int failing : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "allocation " << failing << " fails");
        g_allocations = 0;
        g_failingAllocation = failing;
        // Installed before the window is constructed, so that a block taken in the constructor is
        // counted as well as one taken in ShowModal.
        SetBlockAllocatorForTesting(FailingAllocator);
        dialog = new CMainDialog(RecordingServices());
        std::vector<std::string> boxes;
        long style = 0;
        int result = 0;
        // Neither the volume dialog nor the main window may appear: either would be unexpected.
        wxTEST_DIALOG(result = dialog->ShowModal(), ExpectDialog<wxMessageDialog>([&](wxMessageDialog& box) {
                          // Caption and text are joined into one entry per box, so a single
                          // comparison below checks both texts and that exactly one box appeared.
                          boxes.push_back(Utf8(box.GetCaption()) + "|" + Utf8(box.GetMessage()));
                          style = box.GetMessageDialogStyle();
                          return wxID_OK;
                      }));
        // Taken out again before the checks, so the failing allocator does not stay in place for
        // later code.
        SetBlockAllocatorForTesting(nullptr);
        EXPECT_EQ(boxes, std::vector<std::string>{std::string(res::text::kAppTitle) + "|" + res::text::kOutOfMemory});
        // The mask keeps only the icon bits, so the box's button flags do not matter here.
        EXPECT_EQ(style & wxICON_MASK, wxICON_STOP);
        EXPECT_EQ(g_allocations, failing) << "no block is taken after the one that failed";
        EXPECT_EQ(result, res::IDCANCEL);
        EXPECT_EQ(dialog->Run(), nullptr);
        // The next pass builds its own window. Clearing the member leaves the fixture no pointer
        // to the one destroyed.
        dialog->Destroy();
        dialog = nullptr;
    }
}

TEST_F(MainWindow, AVolumeDialogOutOfMemoryFinishesStartUpAndClosesTheWindow)
{
    dialog = new CMainDialog(RecordingServices());
    int result = 0;
    wxTEST_DIALOG(result = dialog->ShowModal(), ExpectDialog<ui::CVolumeDialog>([](ui::CVolumeDialog& d) {
                      // The dialog reports a failed allocation yet returns IDOK with a new volume.
                      // The flag decides the outcome: the window ends with IDCANCEL, but the run
                      // exists and holds 6000, unlike after a failed block at start-up.
                      d.m_volume = 6000;
                      d.m_allocFailed = 1;
                      return res::IDOK;
                  }));
    EXPECT_EQ(result, res::IDCANCEL);
    ASSERT_NE(dialog->Run(), nullptr);
    EXPECT_EQ(dialog->Run()->volume(), 6000);
    EXPECT_FALSE(dialog->IsShown());
}

TEST_F(MainWindow, ControlsFollowARightAnswerAWrongAnswerAndStartingOver)
{
    Open();

    dialog->RunCommand(res::IDC_START);
    // The command returns only after the player has been called, so the sound can be checked at
    // once. Each recorded sound keeps the window's state from the moment it was played.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].size, kTwoSecondImage);
    EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{400ms, 100ms}));
    // While the sequence plays: everything but start over and exit is off, under the wait cursor.
    ExpectBusyControls(played[0].shown);
    ExpectAlwaysAvailable(played[0].shown);
    EXPECT_TRUE(played[0].shown.busyCursor);
    EXPECT_EQ(played[0].shown.state, RunState::Busy);
    ExpectAnswerPendingControls(CaptureState(*dialog));
    ExpectAlwaysAvailable(CaptureState(*dialog));
    EXPECT_EQ(dialog->Panel().Texts(), PanelTextsFor(" 8000 Hz", "----- Hz", "---.- %"));

    // One tone in slot 1 (the random numbers are all 0): 1 is right.
    dialog->RunCommand(res::IDC_COUNT_1);
    // The mark is read from the state recorded with the chime, because by the time the command
    // returns it has been cleared again, as checked below.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].size, kChimeImage);
    EXPECT_EQ(played[1].shown.mark, VerdictMark::Right);
    ExpectIdleControls(CaptureState(*dialog));
    EXPECT_EQ(dialog->Panel().Mark(), VerdictMark::None);
    // One right answer at 8000 Hz makes that the highest, moves the frequency up by 2000 to 10000
    // and gives 1 of 1, or 100.0 %.
    EXPECT_EQ(dialog->Panel().Texts(), PanelTextsFor("10000 Hz", " 8000 Hz", "100.0 %"));

    dialog->RunCommand(res::IDC_START);
    int shownFrequency = 0;
    std::string message, pattern;
    VerdictMark markMeanwhile = VerdictMark::None;
    WindowState stateMeanwhile;
    // The handler runs while the answer dialog is open, the only time when the cross and the
    // pending state can be seen; the values are copied out and checked afterwards.
    wxTEST_DIALOG(dialog->RunCommand(res::IDC_COUNT_2), ExpectDialog<ui::CAnswerDialog>([&](ui::CAnswerDialog& d) {
                      shownFrequency = d.m_frequency;
                      message = Utf8(d.m_message);
                      pattern = Utf8(d.m_pattern);
                      markMeanwhile = dialog->Panel().Mark();
                      stateMeanwhile = CaptureState(*dialog);
                      return res::IDOK;
                  }));
    // The four sounds so far are sequence, chime, sequence and buzz.
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ(played[3].size, kBuzzImage);
    EXPECT_EQ(played[3].shown.mark, VerdictMark::Wrong);
    // The dialog names the check just made, before the step down, over the cross.
    EXPECT_EQ(shownFrequency, 10000);
    EXPECT_EQ(message, "残念！ 正解は 1 回でした。");
    // The only circle stands in the second place because the tone was in slot 1 and the slots
    // count from 0.
    EXPECT_EQ(pattern, "＿　○　＿　＿　＿　＿　＿　＿　＿　＿　＿　＿");
    EXPECT_EQ(markMeanwhile, VerdictMark::Wrong);
    // The run still awaits the answer while the dialog is open; it returns to idle and steps down
    // only once the dialog has closed.
    EXPECT_EQ(stateMeanwhile.state, RunState::AwaitingAnswer);
    ExpectIdleControls(CaptureState(*dialog));
    // Down by 1000 from 10000 to 9000. The highest stays at 8000, since 10000 was not heard
    // rightly, and 1 right of 2 gives 50.0 %.
    EXPECT_EQ(dialog->Panel().Texts(), PanelTextsFor(" 9000 Hz", " 8000 Hz", "50.0 %"));

    // Starting over while a question is open has to clear the results as well as the question, and
    // put the frequency back to 8000.
    dialog->RunCommand(res::IDC_START);
    dialog->RunCommand(res::IDC_RESET);
    ExpectIdleControls(CaptureState(*dialog));
    EXPECT_EQ(dialog->Panel().Texts(), PanelTextsFor(" 8000 Hz", "----- Hz", "---.- %"));
    // The question was dropped: an answer now does nothing.
    const std::size_t soundsBefore = played.size();
    dialog->RunCommand(res::IDC_COUNT_1);
    EXPECT_EQ(played.size(), soundsBefore);
}

TEST_F(MainWindow, FrequencyButtonsChangeThePanel)
{
    Open();
    // The rows build on each other from the opening 8000 Hz, so their order matters: 9000, 9100,
    // 9110, then back down the same way to 8000. The two set buttons then jump to their values
    // whatever came before.
    const std::pair<int, const char*> steps[] = {
        {res::IDC_UP_1K, " 9000 Hz"},   {res::IDC_UP_100, " 9100 Hz"},   {res::IDC_UP_10, " 9110 Hz"},
        {res::IDC_DOWN_10, " 9100 Hz"}, {res::IDC_DOWN_100, " 9000 Hz"}, {res::IDC_DOWN_1K, " 8000 Hz"},
        {res::IDC_SET_16K, "16000 Hz"}, {res::IDC_SET_8K, " 8000 Hz"},
    };
    for (const auto& [id, text] : steps) {
        // Sends the button a made-up click naming it as the source, which goes through the
        // window's event handling rather than straight to RunCommand.
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog->Control(id));
        dialog->Control(id)->ProcessWindowEvent(click);
        // The click's command runs once the click has been handled.
        EXPECT_TRUE(WaitFor([&] { return Utf8(dialog->Panel().Texts().frequency) == text; })) << "button " << id;
    }
}

TEST_F(MainWindow, MenuItemsRunTheirCommandsAndGrayWhileAnAnswerIsPending)
{
    Open();
    int volumeIn = 0;
    wxTEST_DIALOG(EXPECT_TRUE(dialog->Menu().Activate(res::ID_SOUND_VOLUME)),
                  ExpectDialog<ui::CVolumeDialog>([&](ui::CVolumeDialog& d) {
                      volumeIn = d.m_volume;
                      // Returned with IDCANCEL, as at start-up: the volume is taken all the same,
                      // and the WAVE file dialog further down must receive this 21000.
                      d.m_volume = 21000;
                      return res::IDCANCEL;
                  }));
    EXPECT_EQ(volumeIn, 9000);
    EXPECT_EQ(dialog->Run()->volume(), 21000);

    // Continuous tone and silence: two seconds each, under the busy controls.
    ASSERT_TRUE(dialog->Menu().Activate(res::ID_SOUND_CONTINUOUS));
    ASSERT_TRUE(dialog->Menu().Activate(res::ID_SOUND_SILENCE));
    ASSERT_EQ(played.size(), 2u);
    for (const PlayedSound& sound : played) {
        EXPECT_EQ(sound.size, kTwoSecondImage);
        ExpectBusyControls(sound.shown);
        EXPECT_TRUE(sound.shown.busyCursor);
    }
    auto silent = [](const PlayedSound& s) {
        // Starts after the first 44 bytes, the length of a plain PCM WAVE header. The header is
        // not all zero and would make even silence look like sound.
        return std::all_of(s.bytes.begin() + 44, s.bytes.end(), [](auto b) { return b == 0; });
    };
    // Checking the tone as well shows that the test for silence can tell the two apart.
    EXPECT_FALSE(silent(played[0]));
    EXPECT_TRUE(silent(played[1]));
    ExpectIdleControls(CaptureState(*dialog));

    // Switched off and on again, with the menu's tick and the run's own setting checked after each
    // step, since the two could drift apart. The setting ends as it began.
    EXPECT_TRUE(dialog->Menu().Activate(res::ID_SOUND_AUTO_CHANGE));
    EXPECT_FALSE(dialog->Menu().IsChecked(res::ID_SOUND_AUTO_CHANGE));
    EXPECT_FALSE(dialog->Run()->autoChange());
    EXPECT_TRUE(dialog->Menu().Activate(res::ID_SOUND_AUTO_CHANGE));
    EXPECT_TRUE(dialog->Menu().IsChecked(res::ID_SOUND_AUTO_CHANGE));
    EXPECT_TRUE(dialog->Run()->autoChange());

    // Leaves a question open for the rest of the test: the idle-only items must refuse to run, and
    // Activate returns false for them.
    dialog->RunCommand(res::IDC_START);
    for (int id : kIdleOnlyItems)
        EXPECT_FALSE(dialog->Menu().Activate(id)) << "grayed item " << id << " ran";
    int toneVolume = 0;
    bool aboutShown = false;
    // The comma operator runs both items in one expression, and the outer parentheses keep the
    // macro from taking it as two arguments. The dialogs must appear in this order.
    wxTEST_DIALOG((dialog->Menu().Activate(res::ID_FILE_MAKE_WAVE), dialog->Menu().Activate(res::ID_HELP_ABOUT)),
                  ExpectDialog<ui::CToneFileDialog>([&](ui::CToneFileDialog& d) {
                      toneVolume = d.m_volume;
                      return res::IDOK;
                  }),
                  ExpectDialog<ui::CAboutDialog>([&](ui::CAboutDialog&) {
                      aboutShown = true;
                      return res::IDOK;
                  }));
    EXPECT_EQ(toneVolume, 21000);
    EXPECT_TRUE(aboutShown);
    EXPECT_TRUE(dialog->Menu().Activate(res::ID_HELP_USAGE));
    EXPECT_EQ(helpOpened, 1);
    // None of them touched the pending question.
    EXPECT_EQ(dialog->Run()->state(), RunState::AwaitingAnswer);
}

TEST_F(MainWindow, ExitButtonEscCtrlXTheExitItemAndTheCloseBoxEndTheWindow)
{
    // Each way acts on a window that is already running modally, and each gets a window of its own
    // because the one before has ended.
    const std::pair<const char*, std::function<void(CMainDialog&)>> ways[] = {
        {"exit button",
         [](CMainDialog& d) {
             wxWindow* exit = d.Control(res::IDOK);
             wxUIActionSimulator simulator;
             // Aims at the middle of the button in screen coordinates, since the simulated mouse
             // works on the screen and not in the window.
             simulator.MouseMove(exit->ClientToScreen(wxPoint(exit->GetSize().x / 2, exit->GetSize().y / 2)));
             simulator.MouseClick();
         }},
        {"Esc", [](CMainDialog&) { wxUIActionSimulator().Char(WXK_ESCAPE); }},
        {"Ctrl+X", [](CMainDialog&) { wxUIActionSimulator().Char('X', wxMOD_CONTROL); }},
        {"exit item", [](CMainDialog& d) { d.Menu().Activate(res::ID_FILE_EXIT); }},
        {"close box", [](CMainDialog& d) { d.Close(); }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        Open();
        // The result is -1 when the window was still open after the action. Any other value
        // passes, so the exact code each way returns is not fixed here.
        const int result = RunModallyAnd(*dialog, dialog->Panel().Geometry().frequencyOrigin, [&] { way(*dialog); });
        EXPECT_NE(result, -1) << "still open";
        DestroyWindow();
    }
}

TEST_F(MainWindow, OutOfMemoryInTheVolumeOrWaveFileDialogClosesTheWindow)
{
    Open();
    // Two modal levels are needed: the main window must be running modally for its closing to show
    // in the result, and the volume dialog is opened from within it.
    int result = RunModallyAnd(*dialog, dialog->Panel().Geometry().frequencyOrigin, [&] {
        wxTEST_DIALOG(dialog->Menu().Activate(res::ID_SOUND_VOLUME),
                      ExpectDialog<ui::CVolumeDialog>([](ui::CVolumeDialog& d) {
                          d.m_volume = 3000;
                          d.m_allocFailed = 1;
                          return res::IDOK;
                      }));
    });
    EXPECT_NE(result, -1) << "still open after the volume dialog";
    // Read before DestroyWindow, because the run is reached through the window, which has ended
    // but still exists.
    EXPECT_EQ(dialog->Run()->volume(), 3000) << "the volume is taken even so";
    DestroyWindow();

    // A fresh window for the second dialog, as the first one has already been closed by the
    // failure.
    Open();
    result = RunModallyAnd(*dialog, dialog->Panel().Geometry().frequencyOrigin, [&] {
        wxTEST_DIALOG(dialog->Menu().Activate(res::ID_FILE_MAKE_WAVE),
                      ExpectDialog<ui::CToneFileDialog>([](ui::CToneFileDialog& d) {
                          // The flag again outweighs the IDOK returned with it: the main window
                          // has to close although the dialog reports success.
                          d.m_allocFailed = 1;
                          return res::IDOK;
                      }));
    });
    EXPECT_NE(result, -1) << "still open after the WAVE file dialog";
}

}  // namespace
