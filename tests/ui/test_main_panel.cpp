// The results panel: every value inside its group box and the marks inside the frequency area (by
// geometry and by what is actually drawn). The texts' formats are tested in tests/forms.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "MainWindowFixture.h"
#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "ui/Fonts.h"
#include "ui/ResultsPanel.h"

namespace {

using namespace tavolen;
using namespace tavolen::test;

// Adds two measuring helpers to the window fixture. Both give pixel rectangles in the dialog's own
// coordinates, so their results compare directly with the panel's geometry and with the pixels
// that Draw finds.
class ResultsPanel : public MainWindowTest {
protected:
    // The inside of a group box: below its label, within its frame.
    wxRect Inside(const char* groupText)
    {
        // The box is looked up by its label in the template, so the argument must equal the
        // template's text exactly. The template's rectangle is converted to pixels before anything
        // is cut off.
        for (const res::ControlTemplate& c : dialog->Template().controls) {
            if (c.kind == res::ControlKind::GroupBox && std::string(c.text) == groupText) {
                wxRect r = dialog->DialogToPixels(c.rect);
                const int label = dialog->GetCharHeight();
                // A box at (10, 10), 100 wide and 50 high, with a character height of 16 gives
                // (12, 26), 96 wide and 32 high.
                return wxRect(r.x + 2, r.y + label, r.width - 4, r.height - label - 2);
            }
        }
        // A function that returns a value cannot use ASSERT, so the failure is only recorded. The
        // empty rectangle returned next contains no point, so the caller's own checks fail too.
        ADD_FAILURE() << "no group box " << groupText;
        return {};
    }

    wxRect TextRect(const wxPoint& origin, const char* text)
    {
        // Measured with the panel's font, which is passed explicitly because the dialog's current
        // font could give another width. The origin is the top left corner of the text.
        const wxFont font = ui::PanelFont();
        int width = 0, height = 0;
        dialog->GetTextExtent(wxString::FromUTF8(text), &width, &height, nullptr, nullptr, &font);
        return wxRect(origin, wxSize(width, height));
    }
};

TEST_F(ResultsPanel, EveryValueStaysInsideItsGroupBoxAndTheMarksInsideTheFrequencyArea)
{
    Open();
    const ui::PanelGeometry g = dialog->Panel().Geometry();
    const wxRect frequencyGroup = Inside(res::text::kFreqGroup);
    const wxRect highestGroup = Inside(res::text::kHighestGroup);
    const wxRect rateGroup = Inside(res::text::kRateGroup);

    EXPECT_TRUE(frequencyGroup.Contains(g.frequencyArea));
    // Fixed strings stand in for live values, so the extremes are measured without driving a run
    // to them. The leading spaces count towards the width.
    for (const char* text : {"24000 Hz", "   20 Hz"})
        EXPECT_TRUE(g.frequencyArea.Contains(TextRect(g.frequencyOrigin, text))) << text;
    for (const char* text : {"24000 Hz", "----- Hz"})
        EXPECT_TRUE(highestGroup.Contains(TextRect(g.highestOrigin, text))) << text;
    for (const char* text : {"100.0 %", "---.- %", "33.3 %"})
        EXPECT_TRUE(rateGroup.Contains(TextRect(g.rateOrigin, text))) << text;

    // The frequency area was shown above to lie in its group box, so marks within the area are
    // within the box as well.
    EXPECT_TRUE(g.frequencyArea.Contains(g.circle));
    for (const wxPoint& p : g.cross)
        EXPECT_TRUE(g.frequencyArea.Contains(p)) << p.x << "," << p.y;
}

// What Paint draws on white: the pixels of the values (dark blue, 0 0 7A) and of the marks (red).
struct Drawn {
    std::vector<wxPoint> value, mark;
};

Drawn Draw(ui::CMainDialog& dialog)
{
    // The bitmap has the size of the client area, so a pixel's position in it is also its position
    // in the window.
    wxBitmap bitmap(dialog.GetClientSize());
    {
        // The inner block ends the memory DC's life before the conversion below, since a bitmap
        // should not be read while a DC still has it selected.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dialog.Panel().Paint(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    Drawn drawn;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            // Pure 0 0 7A has blue 122 above the others; mixed half with white it is still about
            // 61 above, past the limit of 30. White has no difference and counts as neither.
            const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            // Smoothed edges mix the colours with the white around them.
            if (b - r > 30 && b - g > 30)
                drawn.value.emplace_back(x, y);
            else if (r - g > 60 && r - b > 60)
                drawn.mark.emplace_back(x, y);
        }
    }
    return drawn;
}

TEST_F(ResultsPanel, DrawsTheValuesInDarkBlueAndTheMarksInRedWhereTheyBelong)
{
    Open();
    // Widest values.
    dialog->RunCommand(res::IDC_SET_16K);
    // 16000 Hz plus eight steps of 1000 gives 24000 Hz. The right answer below then makes that the
    // highest value and the rate 100.0 %.
    for (int i = 0; i < 8; ++i)
        dialog->RunCommand(res::IDC_UP_1K);
    dialog->RunCommand(res::IDC_START);
    dialog->RunCommand(res::IDC_COUNT_1);
    ASSERT_EQ(Utf8(dialog->Panel().Texts().highest), "24000 Hz");
    ASSERT_EQ(Utf8(dialog->Panel().Texts().rate), "100.0 %");

    const ui::PanelGeometry g = dialog->Panel().Geometry();
    const wxRect groups[] = {Inside(res::text::kFreqGroup), Inside(res::text::kHighestGroup),
                             Inside(res::text::kRateGroup)};
    for (ui::VerdictMark mark : {ui::VerdictMark::None, ui::VerdictMark::Right, ui::VerdictMark::Wrong}) {
        SCOPED_TRACE(static_cast<int>(mark));
        // The pass without a mark comes first and redraws the plain panel; the other two set the
        // circle and then the cross.
        if (mark == ui::VerdictMark::None)
            dialog->RedrawPanel();
        else
            dialog->DrawVerdictMark(mark == ui::VerdictMark::Right);
        const Drawn drawn = Draw(*dialog);
        int inGroup[3] = {0, 0, 0};
        for (const wxPoint& p : drawn.value) {
            // Stays -1 when none of the three boxes holds the pixel. The ASSERT then leaves the
            // test at the first stray pixel instead of reporting each one.
            int found = -1;
            for (int i = 0; i < 3; ++i) {
                if (groups[i].Contains(p))
                    found = i;
            }
            ASSERT_NE(found, -1) << "value pixel outside the group boxes at " << p.x << "," << p.y;
            ++inGroup[found];
        }
        // Without this, a panel that drew nothing would pass the loop above, which only looks at
        // pixels that exist.
        for (int n : inGroup)
            EXPECT_GT(n, 50) << "a value is missing";
        for (const wxPoint& p : drawn.mark)
            ASSERT_TRUE(g.frequencyArea.Contains(p))
                << "mark pixel outside the frequency area at " << p.x << "," << p.y;
        if (mark == ui::VerdictMark::None)
            EXPECT_TRUE(drawn.mark.empty());
        else
            EXPECT_GT(drawn.mark.size(), 200u);
    }
}

}  // namespace
