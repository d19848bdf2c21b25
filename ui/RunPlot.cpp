/*
 * Turns a run's answers into a picture on the given device context, in two stages. The layout
 * first reserves margins, derives the frequency and question ranges from the data, and from then
 * on maps questions and frequencies to pixels. The drawing measures text for the layout, then
 * paints grid, estimate, highest line, frame, marks and legend in that order, later items covering
 * earlier ones. Legend wrapping is worked out twice, once to reserve rows and once to draw them,
 * so both passes must keep the same widths and spacing.
 */
#include "ui/RunPlot.h"

#include <algorithm>
#include <cmath>

#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/settings.h>

#include "check/FrequencyRange.h"
#include "res/Strings.h"
#include "ui/InterfaceLanguage.h"

namespace tavolen::ui {
namespace {

constexpr int kLegendRowHeight(int charHeight)
{
    return charHeight * 5 / 4;
}

// The legend's entries: a key drawn at a point, and its label.
constexpr const char* kLegendLabels[] = {res::text::kPlotRight, res::text::kPlotWrong, res::text::kPlotDontKnow,
                                         res::text::kPlotHighest, res::text::kPlotEstimate};

// The first three entries are keyed by their marks, the other two by their lines.
constexpr AnswerKind kLegendMarks[] = {AnswerKind::Right, AnswerKind::Wrong, AnswerKind::DontKnow};

int LegendEntryWidth(wxDC& dc, const char* label)
{
    const int ch = dc.GetCharHeight();
    // The two character heights hold a key one wide, half of one before the text and half of one
    // after it; the drawing loop places its parts by the same shares.
    return ch * 2 + dc.GetTextExtent(Tr(label)).x;
}

// Rows the legend takes when its entries are wrapped at `width`.
int LegendRows(wxDC& dc, int width)
{
    int rows = 1, x = 0;
    for (const char* label : kLegendLabels) {
        const int w = LegendEntryWidth(dc, label);
        // An entry wider than the whole row stays where it is: at x 0 no break is made, so no
        // empty row is counted.
        if (x > 0 && x + w > width) {
            ++rows;
            x = 0;
        }
        x += w;
    }
    return rows;
}

// The tick spacing that gives no more than `most` ticks over `range`.
int TickStep(int range, int most, std::initializer_list<int> steps)
{
    // Steps must come in rising order, since the first that fits wins: for a range of 12000 and at
    // most 8, 500 gives 24, 1000 gives 12 and 2000 gives 6, so 2000 is taken. When none fits, the
    // last one is used.
    for (int step : steps) {
        if (range / step <= most)
            return step;
    }
    return *(steps.end() - 1);
}

void DrawMark(wxDC& dc, AnswerKind kind, wxPoint c, int r, const PlotStyle& style)
{
    switch (kind) {
    case AnswerKind::Right:
        dc.SetPen(wxPen(style.right, 1));
        dc.SetBrush(wxBrush(style.right));
        dc.DrawCircle(c, r);
        break;
    case AnswerKind::Wrong:
        dc.SetPen(wxPen(style.wrong, 2));
        // wx leaves a line's end point undrawn, so both strokes end one pixel further on and the
        // cross reaches r on each side.
        dc.DrawLine(c.x - r, c.y - r, c.x + r + 1, c.y + r + 1);
        dc.DrawLine(c.x - r, c.y + r, c.x + r + 1, c.y - r - 1);
        break;
    case AnswerKind::DontKnow: {
        dc.SetPen(wxPen(style.dontKnow, 2));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        const wxPoint diamond[] = {{c.x, c.y - r}, {c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}};
        dc.DrawPolygon(4, diamond);
        break;
    }
    }
}

}  // namespace

PlotStyle PlotStyle::FromSystem()
{
    PlotStyle s = Light();
    s.background = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    s.text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    // The window's background alone decides the theme. On a dark one three hues are lightened;
    // wrong and dontKnow keep the values from Light.
    const bool dark = s.background.GetLuminance() < 0.5;
    s.grid = dark ? wxColour(0x55, 0x55, 0x55) : wxColour(0xDD, 0xDD, 0xDD);
    if (dark) {
        s.right = wxColour(0x64, 0xB5, 0xF6);
        s.highest = wxColour(0xCE, 0x93, 0xD8);
        s.estimate = wxColour(0x81, 0xC7, 0x84);
    }
    return s;
}

PlotStyle PlotStyle::Light()
{
    // The values are positional and must follow the order in which PlotStyle declares its colours.
    return {*wxWHITE,
            *wxBLACK,
            wxColour(0xDD, 0xDD, 0xDD),
            wxColour(0x15, 0x65, 0xC0),
            wxColour(0xE5, 0x39, 0x35),
            wxColour(0xF5, 0x7C, 0x00),
            wxColour(0x8E, 0x24, 0xAA),
            wxColour(0x2E, 0x7D, 0x32)};
}

RunPlotLayout::RunPlotLayout(wxSize canvas, const RunPlotData& data, int charHeight, int legendRows)
{
    // Room for the frequency labels on the left, the axis title above, the question numbers and
    // the legend's rows below.
    const int left = charHeight * 4;
    const int top = charHeight * 2;
    // The first term is the distance at which DrawRunPlot starts the legend, so change both
    // together. A character height of 15 with two rows gives 42 + 36 = 78 pixels.
    const int bottom = charHeight * 14 / 5 + legendRows * kLegendRowHeight(charHeight);
    const int right = charHeight;
    m_area = wxRect(left, top, std::max(canvas.x - left - right, 10), std::max(canvas.y - top - bottom, 10));

    // The bounds start crossed, so that the first answer sets both and a high below low later
    // means that there is no range to show.
    int low = kHighestFrequency, high = 0;
    for (const AnsweredQuestion& a : data.answers) {
        low = std::min(low, a.frequency);
        high = std::max(high, a.frequency);
    }
    if (data.highest > 0)
        high = std::max(high, data.highest);
    // An infinite bound has no place on the axis and could not be converted to int.
    if (data.fit.Finite()) {
        low = std::min(low, static_cast<int>(std::floor(data.fit.lower)));
        high = std::max(high, static_cast<int>(std::ceil(data.fit.upper)));
    }
    if (high < low) {  // nothing answered yet
        low = 8000;
        high = 8000;
    }
    // Whole thousands with at least 500 Hz to spare on either side, unless 0 or kHighestFrequency
    // cuts it short: 8000 alone gives 7000 to 9000. The spare room also keeps the two ends apart,
    // and Y divides by their difference.
    m_lowest = std::max(0, (low - 500) / 1000 * 1000);
    m_highest = std::min(kHighestFrequency, (high + 1500) / 1000 * 1000);
    m_questions = std::max(static_cast<int>(data.answers.size()), 10);
    // A third of a column, within limits: 600 pixels for 60 questions give a radius of 3, while 10
    // questions would give 20 and are held to 6 at a character height of 15.
    m_radius = std::clamp(m_area.width / (m_questions * 3), 2, charHeight / 3 + 1);
}

int RunPlotLayout::Y(double frequency) const
{
    const double share = (frequency - m_lowest) / static_cast<double>(m_highest - m_lowest);
    // Pixels count downwards, so the share is taken off the bottom. Height less one puts the
    // highest frequency exactly on the area's first row and the lowest on its last.
    return m_area.GetBottom() - static_cast<int>(std::lround(share * (m_area.height - 1)));
}

wxPoint RunPlotLayout::At(int number, double frequency) const
{
    // Question n sits in the middle of the n-th of `questions` columns.
    const double column = m_area.width / static_cast<double>(m_questions);
    // With 10 questions over 600 pixels a column is 60 wide, and question 1 lands 30 from the left
    // edge.
    return {m_area.x + static_cast<int>(std::lround((number - 0.5) * column)), Y(frequency)};
}

RunPlotLayout DrawRunPlot(wxDC& dc, wxSize canvas, const RunPlotData& data, const PlotStyle& style)
{
    dc.SetBackground(wxBrush(style.background));
    dc.Clear();
    // The font has to be set before anything is measured, as the margins, the legend's rows and
    // the label positions all come from its size.
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetTextForeground(style.text);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const int ch = dc.GetCharHeight();
    const RunPlotLayout layout(canvas, data, ch, LegendRows(dc, canvas.x - ch));
    const wxRect area = layout.Area();

    // Grid and frequency labels.
    // No more labels than fit one above another with room between them.
    const int yLabels = std::clamp(area.height / (ch * 2), 2, 8);
    const int yStep = TickStep(layout.highest() - layout.lowest(), yLabels, {500, 1000, 2000, 4000, 8000});
    dc.SetPen(wxPen(style.grid, 1));
    // Starts at the first multiple of the step that is not below the axis: from 7000 with a step
    // of 2000 that is 8000.
    for (int f = (layout.lowest() + yStep - 1) / yStep * yStep; f <= layout.highest(); f += yStep) {
        const int y = layout.Y(f);
        dc.DrawLine(area.x, y, area.GetRight() + 1, y);
        const wxString label = wxString::Format("%d", f);
        dc.DrawText(label, area.x - dc.GetTextExtent(label).x - ch / 3, y - ch / 2);
    }
    const int xStep = TickStep(layout.questions(), 10, {1, 2, 5, 10, 20, 50, 100});
    // Starting at the step itself keeps labels on its multiples and skips 0, which is no question:
    // 25 questions are labelled 5, 10, 15, 20, 25.
    for (int n = xStep; n <= layout.questions(); n += xStep) {
        const wxString label = wxString::Format("%d", n);
        const int x = layout.At(n, layout.lowest()).x;
        dc.DrawText(label, x - dc.GetTextExtent(label).x / 2, area.GetBottom() + ch / 4);
    }
    dc.DrawText(Tr(res::text::kPlotFrequencyAxis), ch / 3, area.y - ch * 2 + ch / 4);
    if (!data.output.empty()) {
        const wxString output = wxString::FromUTF8(data.output);
        dc.DrawText(output, area.GetRight() - dc.GetTextExtent(output).x, area.y - ch * 2 + ch / 4);
    }
    const wxString across = Tr(res::text::kPlotQuestionAxis);
    dc.DrawText(across, area.GetRight() - dc.GetTextExtent(across).x, area.GetBottom() + ch * 7 / 5);

    // The estimate's band first, so that marks and lines stay on top.
    if (data.fit.Finite()) {
        const int yUpper = layout.Y(data.fit.upper), yLower = layout.Y(data.fit.lower);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(style.estimate.Red(), style.estimate.Green(), style.estimate.Blue(), 60)));
        // The upper frequency has the smaller y, so it is the rectangle's top. A band narrower
        // than a pixel still gets one row.
        dc.DrawRectangle(area.x, yUpper, area.width, std::max(yLower - yUpper, 1));
        dc.SetPen(wxPen(style.estimate, 2));
        const int y = layout.Y(data.fit.threshold);
        dc.DrawLine(area.x, y, area.GetRight() + 1, y);
    }
    if (data.highest > 0) {
        dc.SetPen(wxPen(style.highest, 2, wxPENSTYLE_SHORT_DASH));
        const int y = layout.Y(data.highest);
        dc.DrawLine(area.x, y, area.GetRight() + 1, y);
    }
    dc.SetPen(wxPen(style.text, 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(area);

    const int r = layout.MarkRadius();
    for (std::size_t i = 0; i < data.answers.size(); ++i)
        DrawMark(dc, data.answers[i].kind, layout.At(static_cast<int>(i) + 1, data.answers[i].frequency), r, style);

    // The legend below the question numbers, wrapped into as many rows as the width needs.
    const int left = ch / 2;
    int x = left;
    int y = area.GetBottom() + ch * 14 / 5;
    const int keyRadius = std::max(ch / 4, 2);
    for (std::size_t i = 0; i < std::size(kLegendLabels); ++i) {
        const char* label = kLegendLabels[i];
        const int w = LegendEntryWidth(dc, label);
        // The same wrapping as in LegendRows with half a character height kept free on either
        // side, so the entries take no more rows than the layout reserved.
        if (x > left && x + w > canvas.x - left) {
            x = left;
            y += kLegendRowHeight(ch);
        }
        const wxPoint key(x + ch / 2, y + ch / 2);
        if (i < std::size(kLegendMarks)) {
            DrawMark(dc, kLegendMarks[i], key, keyRadius, style);
        } else {
            // Index 3 is the highest frequency in kLegendLabels and 4 the estimate; reordering the
            // labels means changing this too.
            dc.SetPen(i == 3 ? wxPen(style.highest, 2, wxPENSTYLE_SHORT_DASH) : wxPen(style.estimate, 2));
            dc.DrawLine(key.x - ch / 2, key.y, key.x + ch / 2, key.y);
        }
        dc.SetTextForeground(style.text);
        dc.DrawText(Tr(label), x + ch * 3 / 2, y);
        x += w;
    }
    return layout;
}

}  // namespace tavolen::ui
