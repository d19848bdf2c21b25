// Every text of every window fits its control in the face the window got: the main window, and the
// volume, answer, WAVE file, about and history dialogs as the main window opens them, with the
// texts they show then. The test runs once in each of its locales (tests/ui/CMakeLists.txt): the texts and
// faces of every language the program speaks are measured by adding a locale of that language.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "TextFit.h"
#include "res/ResourceIds.h"
#include "ui/AboutDialog.h"
#include "ui/AnswerDialog.h"
#include "ui/HistoryDialog.h"
#include "ui/ToneFileDialog.h"
#include "ui/VolumeDialog.h"

namespace {

using namespace tavolen;
using namespace tavolen::test;

class TextFit : public MainWindowTest {
protected:
    // Shows a dialog that the main window runs modally, as its modal run would (initialised, on
    // screen), and records what does not fit in it.
    template <class T>
    ExpectDialog<T> Measure(const char* name)
    {
        return ExpectDialog<T>([this, name](T& d) {
            d.InitDialog();
            d.Show();
            // Laid out by the toolkit once every control is on the screen.
            EXPECT_TRUE(WaitFor(std::string(name) + " on the screen", [&] {
                const std::vector<wxWindow*> controls = TemplateControls(d);
                return d.IsShownOnScreen() && std::all_of(controls.begin(), controls.end(), [](wxWindow* w) {
                           return !w->IsShown() || w->IsShownOnScreen();
                       });
            }));
            Record(name, d);
            d.Hide();
            return res::IDCANCEL;
        });
    }

    void Record(const char* name, ui::CTemplateDialog& d)
    {
        for (const std::string& misfit : TextMisfits(d))
            misfits.push_back(std::string(name) + ": " + misfit);
        measured.push_back(name);
    }

    std::vector<std::string> misfits;
    std::vector<std::string> measured;
};

TEST_F(TextFit, EveryTextOfEveryWindowFitsItsControl)
{
    dialog = new ui::CMainDialog(RecordingServices());
    wxTEST_DIALOG(dialog->Initialise(), Measure<ui::CVolumeDialog>("volume dialog"));
    ASSERT_NE(dialog->Run(), nullptr);
    ShowWithFocus();
    Record("main window", *dialog);

    // One tone sounded (the random numbers are all 0); two is wrong and brings the answer.
    dialog->RunCommand(res::IDC_START);
    wxTEST_DIALOG(dialog->RunCommand(res::IDC_COUNT_2), Measure<ui::CAnswerDialog>("answer dialog"));
    wxTEST_DIALOG(dialog->RunCommand(res::ID_FILE_MAKE_WAVE), Measure<ui::CToneFileDialog>("WAVE file dialog"));
    wxTEST_DIALOG(dialog->RunCommand(res::ID_HELP_ABOUT), Measure<ui::CAboutDialog>("about dialog"));
    // With the wrong answer above in its list.
    wxTEST_DIALOG(dialog->RunCommand(res::ID_FILE_HISTORY), Measure<ui::CHistoryDialog>("history window"));

    EXPECT_THAT(measured, testing::ElementsAre("volume dialog", "main window", "answer dialog", "WAVE file dialog",
                                               "about dialog", "history window"));
    std::string shown;
    for (const std::string& misfit : misfits)
        shown += "\n  " + misfit;
    EXPECT_TRUE(misfits.empty()) << "texts that do not fit:" << shown;
}

}  // namespace
