// The panel's values, the verdict marks and the volume warning as the screen shows them, under the
// theme the test runs with (GTK_THEME; see CMakeLists.txt): each stands out from its background by
// the WCAG 2 contrast ratio for its kind, in its own hue; a colour that already does so is kept.

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "MainWindowFixture.h"
#include "ScreenGrab.h"
#include "res/Strings.h"
#include "ui/Contrast.h"
#include "ui/DesignPixels.h"
#include "ui/Fonts.h"
#include "ui/VolumeDialog.h"

namespace {

using namespace tavolen;
using namespace tavolen::test;

bool DarkThemeAsked()
{
    const char* theme = std::getenv("GTK_THEME");
    return theme && std::string(theme).ends_with(":dark");
}

// The background of a drawn area (its most common colour) and the drawn colour that stands out
// from it most: the solid core of the strokes, not their smoothed edges.
struct Drawn {
    wxColour background;
    wxColour ink;
    int inked = 0;  // pixels that differ from the background
};

Drawn Inspect(const wxImage& shot, const wxRect& area)
{
    std::map<unsigned long, int> counts;
    for (int y = area.y; y < area.GetBottom(); ++y)
        for (int x = area.x; x < area.GetRight(); ++x)
            ++counts[PixelAt(shot, x, y).GetRGB()];
    Drawn drawn;
    int most = 0;
    for (const auto& [rgb, n] : counts) {
        if (n > most) {
            most = n;
            drawn.background.SetRGB(static_cast<wxUint32>(rgb));
        }
    }
    double best = 1;
    for (int y = area.y; y < area.GetBottom(); ++y) {
        for (int x = area.x; x < area.GetRight(); ++x) {
            const wxColour c = PixelAt(shot, x, y);
            if (c == drawn.background)
                continue;
            ++drawn.inked;
            if (const double ratio = ui::ContrastRatio(c, drawn.background); ratio > best) {
                best = ratio;
                drawn.ink = c;
            }
        }
    }
    return drawn;
}

std::string Describe(const Drawn& d)
{
    return Utf8(d.ink.GetAsString(wxC2S_HTML_SYNTAX)) + " on " + Utf8(d.background.GetAsString(wxC2S_HTML_SYNTAX)) +
           ", contrast " + std::to_string(ui::ContrastRatio(d.ink, d.background));
}

bool Bluish(const wxColour& c)
{
    return c.Blue() > c.Red() + 40 && c.Blue() > c.Green() + 40;
}
bool Reddish(const wxColour& c)
{
    return c.Red() > c.Green() + 40 && c.Red() > c.Blue() + 40;
}

// What the background and the drawn colour must be under the theme asked for: a colour of the same
// kind reaching `ratio`, and on a light background today's colour itself where it already does.
void ExpectReadable(const Drawn& d, const wxColour& lightColour, double ratio, bool (*sameHue)(const wxColour&))
{
    SCOPED_TRACE(Describe(d));
    ASSERT_GT(d.inked, 50) << "nothing drawn";
    const bool dark = ui::RelativeLuminance(d.background) < ui::kDarkBackground;
    EXPECT_EQ(dark, DarkThemeAsked());
    EXPECT_GE(ui::ContrastRatio(d.ink, d.background), ratio);
    EXPECT_TRUE(sameHue(d.ink));
    if (!dark && ui::ContrastRatio(lightColour, d.background) >= ratio) {
        EXPECT_EQ(d.ink, lightColour);
    }
}

// The colour rule alone, on the backgrounds that matter: dark ones get the same hue lighter, just
// enough, black still gets a readable colour, the red text on the light theme's background gets
// darker, and colours that already stand out are kept.
TEST(ReadableOn, KeepsColoursOnLightBackgroundsAndLightensThemOnDarkOnes)
{
    struct Case {
        wxColour colour, background;
        double ratio;
        bool (*sameHue)(const wxColour&);
    } cases[] = {
        {wxColour(0, 0, 0x7A), wxColour(0x35, 0x35, 0x35), ui::kTextContrast, Bluish},
        {wxColour(240, 0, 0), wxColour(0x35, 0x35, 0x35), ui::kTextContrast, Reddish},
        {wxColour(0, 0, 0x7A), wxColour(0, 0, 0), ui::kTextContrast, Bluish},
        {wxColour(240, 0, 0), wxColour(0x7F, 0x7F, 0x7F), ui::kTextContrast, Reddish},
        {wxColour(240, 0, 0), wxColour(0xF6, 0xF5, 0xF4), ui::kTextContrast, Reddish},
    };
    for (const Case& c : cases) {
        const wxColour readable = ui::ReadableOn(c.colour, c.background, c.ratio);
        SCOPED_TRACE(Utf8(readable.GetAsString(wxC2S_HTML_SYNTAX)) + " on " +
                     Utf8(c.background.GetAsString(wxC2S_HTML_SYNTAX)));
        EXPECT_GE(ui::ContrastRatio(readable, c.background), c.ratio);
        EXPECT_LT(ui::ContrastRatio(readable, c.background), c.ratio + 0.5) << "lighter than it needs to be";
        EXPECT_TRUE(c.sameHue(readable));
    }
    // Pure red already stands out from the dark theme's grey by 3:1, the ratio for marks.
    EXPECT_EQ(ui::ReadableOn(wxColour(255, 0, 0), wxColour(0x35, 0x35, 0x35), ui::kMarkContrast), wxColour(255, 0, 0));
    for (const wxColour& light : {wxColour(0xF6, 0xF5, 0xF4), wxColour(255, 255, 255), wxColour(0xC0, 0xC0, 0xC0)})
        EXPECT_EQ(ui::ReadableOn(wxColour(0, 0, 0x7A), light, ui::kTextContrast), wxColour(0, 0, 0x7A));
    EXPECT_NEAR(ui::ContrastRatio(wxColour(0, 0, 0), wxColour(255, 255, 255)), 21.0, 1e-9);
}

class ThemeContrast : public MainWindowTest {};

// Whether `a` and `b` differ anywhere in `area`.
bool Differ(const wxImage& a, const wxImage& b, const wxRect& area)
{
    for (int y = area.y; y < area.GetBottom(); ++y)
        for (int x = area.x; x < area.GetRight(); ++x)
            if (PixelAt(a, x, y) != PixelAt(b, x, y))
                return true;
    return false;
}

TEST_F(ThemeContrast, PanelValuesAndMarksStandOutFromTheBackground)
{
    Open();
    ShowWithFocus();
    const ui::PanelGeometry g = dialog->Panel().Geometry();
    const wxRect client(dialog->ClientToScreen(wxPoint(0, 0)), dialog->GetClientSize());
    const auto valueArea = [&](wxPoint origin) {
        wxMemoryDC measure;
        measure.SetFont(ui::PanelFont());
        return wxRect(origin, measure.GetTextExtent("24000 Hz"));
    };
    const wxPoint origins[] = {g.frequencyOrigin, g.highestOrigin, g.rateOrigin};

    wxImage plain;
    ASSERT_TRUE(WaitFor("the values on the screen", [&] {
        plain = Grab(client);
        return std::all_of(std::begin(origins), std::end(origins),
                           [&](wxPoint origin) { return Inspect(plain, valueArea(origin)).inked > 50; });
    }));
    for (wxPoint origin : origins) {
        SCOPED_TRACE(testing::Message() << "value at " << origin.x << "," << origin.y);
        ExpectReadable(Inspect(plain, valueArea(origin)), wxColour(0, 0, 0x7A), ui::kTextContrast, Bluish);
    }

    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "circle" : "cross");
        dialog->DrawVerdictMark(right);
        wxImage marked;
        ASSERT_TRUE(WaitFor("the mark on the screen", [&] {
            marked = Grab(client);
            return Differ(marked, plain, g.frequencyArea);
        }));
        // The mark's pixels are those that changed where the background showed before (not where
        // the mark crosses the value).
        wxImage mark(client.width, client.height);
        const wxColour background = Inspect(plain, g.frequencyArea).background;
        for (int y = 0; y < client.height; ++y)
            for (int x = 0; x < client.width; ++x) {
                const bool drawn = PixelAt(plain, x, y) == background && PixelAt(marked, x, y) != background;
                const wxColour c = drawn ? PixelAt(marked, x, y) : background;
                mark.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
            }
        ExpectReadable(Inspect(mark, g.frequencyArea), wxColour(0xFF, 0, 0), ui::kMarkContrast, Reddish);
        dialog->RedrawPanel();
        ASSERT_TRUE(WaitFor("the mark gone", [&] { return !Differ(Grab(client), plain, g.frequencyArea); }));
    }
}

TEST_F(ThemeContrast, VolumeWarningStandsOutFromTheBackground)
{
    ui::CVolumeDialog volume;
    volume.InitDialog();
    volume.Show();
    wxMemoryDC measure;
    measure.SetFont(ui::WarningFont());
    const wxRect cell(ui::DesignPixelsToPixels(volume, 30, 195),
                      measure.GetTextExtent(wxString::FromUTF8(res::text::kVolumeWarning)));
    wxImage shot;
    ASSERT_TRUE(WaitFor("the warning on the screen", [&] {
        if (!volume.IsShownOnScreen())
            return false;
        shot = Grab(wxRect(volume.ClientToScreen(wxPoint(0, 0)), volume.GetClientSize()));
        return Inspect(shot, cell).inked > 50;
    }));
    ExpectReadable(Inspect(shot, cell), wxColour(240, 0, 0), ui::kTextContrast, Reddish);
    volume.Hide();
}

}  // namespace
