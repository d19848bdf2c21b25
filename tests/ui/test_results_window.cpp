// The picture of a run: a known run drawn into a bitmap has its marks, the highest-heard line and
// the estimate where the layout puts them; the window follows the run answer by answer from the
// Sound menu or the G key; PNG and SVG are saved through the replacing write and read back.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/defs.h>  // before dcgraph.h, which tests wxUSE_GRAPHICS_CONTEXT

#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "MainWindowFixture.h"
#include "ShownFit.h"
#include "check/ThresholdFit.h"
#include "res/MenuTemplate.h"
#include "res/ResourceIds.h"
#include "tests/support/TempFolder.h"
#include "ui/AnswerDialog.h"
#include "ui/ResultsWindow.h"
#include "ui/RunPlot.h"

namespace {

using namespace tavolen;
using namespace tavolen::test;
using enum AnswerKind;
namespace fs = std::filesystem;

ui::RunPlotData KnownRun()
{
    ui::RunPlotData data;
    data.answers = {{8000, Right},  {10000, Right}, {12000, Wrong},    {11000, DontKnow}, {10500, Right},
                    {11500, Wrong}, {11250, Right}, {11500, DontKnow}, {11400, Wrong},    {11300, Right}};
    data.highest = 11250;
    data.fit = ShownFit(11300, 200, 10900, 11600);
    return data;
}

bool Near(const wxImage& image, int x, int y, const wxColour& c)
{
    const int d = std::abs(image.GetRed(x, y) - c.Red()) + std::abs(image.GetGreen(x, y) - c.Green()) +
                  std::abs(image.GetBlue(x, y) - c.Blue());
    return d < 90;
}

// Pixels of colour `c` in the square of half-width `half` around `centre`.
int Count(const wxImage& image, wxPoint centre, int half, const wxColour& c)
{
    int n = 0;
    for (int y = centre.y - half; y <= centre.y + half; ++y)
        for (int x = centre.x - half; x <= centre.x + half; ++x)
            n += Near(image, x, y, c) ? 1 : 0;
    return n;
}

TEST(RunPlot, DrawsEachMarkLineAndBandWhereTheLayoutPutsThem)
{
    const ui::RunPlotData data = KnownRun();
    const ui::PlotStyle style = ui::PlotStyle::Light();
    const wxSize size(640, 400);
    wxBitmap bitmap(size, 24);
    ui::RunPlotLayout layout = [&] {
        wxMemoryDC memory(bitmap);
        wxGCDC dc(memory);
        return ui::DrawRunPlot(dc, size, data, style);
    }();
    const wxImage image = bitmap.ConvertToImage();
    const int r = layout.MarkRadius();
    ASSERT_GE(r, 2);

    for (std::size_t i = 0; i < data.answers.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "question " << i + 1);
        const wxPoint c = layout.At(static_cast<int>(i) + 1, data.answers[i].frequency);
        const int right = Count(image, c, r, style.right);
        const int wrong = Count(image, c, r, style.wrong);
        const int dontKnow = Count(image, c, r, style.dontKnow);
        switch (data.answers[i].kind) {
        case Right:  // filled: the centre too
            EXPECT_TRUE(Near(image, c.x, c.y, style.right));
            EXPECT_GT(right, 2 * r * r);
            EXPECT_EQ(wrong + dontKnow, 0);
            break;
        case Wrong:  // two strokes crossing at the centre
            EXPECT_TRUE(Near(image, c.x, c.y, style.wrong));
            EXPECT_GT(wrong, 2 * r);
            EXPECT_EQ(right + dontKnow, 0);
            break;
        case DontKnow:  // an outline: open in the middle
            EXPECT_FALSE(Near(image, c.x, c.y, style.dontKnow));
            EXPECT_GT(dontKnow, 2 * r);
            EXPECT_EQ(right + wrong, 0);
            break;
        }
    }
    // Lines between the marks: question 2.5 stands clear of both neighbours.
    const int between = (layout.At(2, 0).x + layout.At(3, 0).x) / 2;
    EXPECT_GT(Count(image, {between, layout.Y(data.highest)}, 1, style.highest), 0);
    EXPECT_GT(Count(image, {between, layout.Y(data.fit.threshold)}, 1, style.estimate), 0);
    // The band is a pale tint of the estimate's colour, between the interval's ends only.
    const int inBand = layout.Y(11450);
    EXPECT_GT(image.GetGreen(between, inBand), image.GetRed(between, inBand) + 3);
    const int aboveBand = layout.Y(data.fit.upper) - 3 * r;
    EXPECT_EQ(image.GetGreen(between, aboveBand), image.GetRed(between, aboveBand));
}

TEST(RunPlot, SavedFilesOpenAsTheirFormats)
{
    const TempFolder folder("tavolen-plot");
    const ui::RunPlotData data = KnownRun();

    const auto png = ui::CResultsWindow::RenderPng(data, wxSize(500, 300));
    ASSERT_GT(png.size(), 8u);
    wxMemoryInputStream in(png.data(), png.size());
    wxImage image;
    ASSERT_TRUE(image.LoadFile(in, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetSize(), wxSize(500, 300));

    const auto svg = ui::CResultsWindow::RenderSvg(data, wxSize(500, 300));
    const std::string text(svg.begin(), svg.end());
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("</svg>"), std::string::npos);
    {
        std::ofstream(folder / "plot.svg", std::ios::binary) << text;
    }
    const std::string command = "rsvg-convert -o '" + (folder / "plot.png").string() + "' '" +
                                (folder / "plot.svg").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(fs::exists(folder / "plot.png"));
}

class ResultsWindow : public MainWindowTest {};

TEST_F(ResultsWindow, OpensFromTheMenuAndTheKeyAndFollowsTheRun)
{
    // The key is in the table, bound to the menu command.
    bool bound = false;
    for (const res::AccelEntry& e : res::MainAccelerators())
        bound = bound || (e.key == res::AccelKey::G && e.command == res::ID_SOUND_RESULTS);
    EXPECT_TRUE(bound);

    Open();
    EXPECT_EQ(dialog->ResultsWindow(), nullptr);
    dialog->RunCommand(res::ID_SOUND_RESULTS);
    ui::CResultsWindow* window = dialog->ResultsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(window->Run().answers.empty());

    // All draws 0: one tone, so 1 is right, 2 wrong.
    dialog->RunCommand(res::IDC_START);
    dialog->RunCommand(res::IDC_COUNT_1);
    dialog->RunCommand(res::IDC_START);
    wxTEST_DIALOG(dialog->RunCommand(res::IDC_COUNT_2),
                  ExpectDialog<ui::CAnswerDialog>([](ui::CAnswerDialog&) { return res::IDOK; }));
    EXPECT_EQ(window->Run().answers, (AnswerList{{8000, Right}, {10000, Wrong}}));
    EXPECT_EQ(window->Run().highest, 8000);

    // Saving asks for a name, adds the extension and writes through the replacing write.
    const TempFolder folder("tavolen-results");
    window->m_runSaveDialog = [&](const ui::SaveDialogFields&) { return wxString((folder / "run").string()); };
    for (const auto& [id, name] :
         {std::pair{res::IDC_RESULTS_SAVE_PNG, "run.png"}, {res::IDC_RESULTS_SAVE_SVG, "run.svg"}}) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        window->FindWindow(id)->GetEventHandler()->ProcessEvent(click);
        EXPECT_GT(fs::file_size(folder / name), 100u) << name;
    }
    EXPECT_TRUE(wxImage((folder / "run.png").string(), wxBITMAP_TYPE_PNG).IsOk());

    // A second request shows the same window; closing it lets the main window forget it.
    dialog->RunCommand(res::ID_SOUND_RESULTS);
    EXPECT_EQ(dialog->ResultsWindow(), window);
    window->Close();
    EXPECT_TRUE(WaitFor([&] { return dialog->ResultsWindow() == nullptr; }));
    dialog->RunCommand(res::IDC_RESET);
}

// Keys typed into the results window run the check as they do in the main window, but Esc there
// closes the results window alone, not the program.
TEST_F(ResultsWindow, KeysTypedIntoItRunTheCheckAndEscClosesItAlone)
{
    Open();
    ShowWithFocus();
    dialog->RunCommand(res::ID_SOUND_RESULTS);
    ui::CResultsWindow* window = dialog->ResultsWindow();
    ASSERT_NE(window, nullptr);
    Simulator().MouseMove(window->ClientToScreen(wxPoint(20, 20)));
    ASSERT_TRUE(WaitFor("the results window to take the keyboard", [&] { return window->IsActive(); }));

    ASSERT_TRUE(PressKey(WXK_SPACE));
    EXPECT_TRUE(WaitFor("the check to play", [&] { return !played.empty(); }));
    ASSERT_TRUE(PressKey('1'));
    EXPECT_TRUE(WaitFor("the answer to reach the picture", [&] { return window->Run().answers.size() == 1; }));

    // The window goes on the press: its key release reaches no window.
    Simulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor("the results window to close", [&] { return dialog->ResultsWindow() == nullptr; }));
    EXPECT_TRUE(dialog->IsShown()) << "Esc in the results window ended the program";
    EXPECT_EQ(dialog->Run()->state(), RunState::Idle);
}

}  // namespace
