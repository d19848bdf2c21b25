#include "ui/HistoryPlot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <optional>
#include <vector>

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include "check/FrequencyRange.h"
#include "res/Strings.h"
#include "ui/InterfaceLanguage.h"

namespace tavolen::ui {
namespace {

constexpr double kHighestHearable = kHighestFrequency;
constexpr double kDay = 86400;

const wxColour kEstimate(215, 100, 0);
const wxColour kGrid(220, 220, 220);
const wxColour kAxisText(90, 90, 90);

constexpr PlotEar kEars[] = {PlotEar::Both, PlotEar::Left, PlotEar::Right, PlotEar::NotKept};
constexpr int kMarkRadius = 4;
// Runs closer than this on the time axis share one column of the plot: their marks would cover
// one another anyway.
constexpr int kColumnWidth = 3;

bool Shown(const PlotRun& run)
{
    return run.highest > 0 || run.estimate.has_value();
}

// Shapes of one pen and brush, drawn as one path where the dc has a graphics context: hundreds
// of separate calls into cairo cost far more than the few pixels each one fills. Where the dc
// has none, they are drawn one by one.
class Shapes {
public:
    void Line(wxPoint from, wxPoint to) { m_lines.push_back({from, to}); }
    void Circle(wxPoint centre, int radius) { m_circles.push_back({centre, radius}); }
    void Rectangle(const wxRect& rect) { m_rectangles.push_back(rect); }

    void Draw(wxDC& dc, const wxPen& pen, const wxBrush& brush) const
    {
        wxGraphicsContext* gc = dc.GetGraphicsContext();
        if (!gc) {
            dc.SetPen(pen);
            dc.SetBrush(brush);
            for (const auto& [from, to] : m_lines)
                dc.DrawLine(from, to);
            for (const auto& [centre, radius] : m_circles)
                dc.DrawCircle(centre, radius);
            for (const wxRect& rect : m_rectangles)
                dc.DrawRectangle(rect);
            return;
        }
        wxGraphicsPath lines = gc->CreatePath();
        for (const auto& [from, to] : m_lines) {
            lines.MoveToPoint(from.x, from.y);
            lines.AddLineToPoint(to.x, to.y);
        }
        wxGraphicsPath areas = gc->CreatePath();
        for (const auto& [centre, radius] : m_circles)
            areas.AddCircle(centre.x, centre.y, radius);
        gc->SetPen(pen);
        // As the dc draws a rectangle: on a context that offsets thin lines to the pixel grid,
        // its outline runs inside the given size.
        const int inset = gc->ShouldOffset() ? 1 : 0;
        for (const wxRect& rect : m_rectangles)
            areas.AddRectangle(rect.x, rect.y, rect.width - inset, rect.height - inset);
        gc->SetBrush(brush);
        gc->StrokePath(lines);
        // Nonzero winding: where two shapes overlap, the overlap is filled too.
        gc->DrawPath(areas, wxWINDING_RULE);
        // The dc believes its own pen and brush are still set.
        gc->SetPen(dc.GetPen());
        gc->SetBrush(dc.GetBrush());
    }

private:
    std::vector<std::pair<wxPoint, wxPoint>> m_lines;
    std::vector<std::pair<wxPoint, int>> m_circles;
    std::vector<wxRect> m_rectangles;
};

// The audiogram's marks, left ear a blue cross and right a red ring; both ears a square, as are
// runs whose ear was not kept, in slate grey. Crosses and squares look the same in whatever order
// they are drawn and are gathered in `marks`, for DrawMarks; a ring's white inside covers the
// rings before it, so a ring is drawn at once.
void AddMark(wxDC& dc, Shapes& marks, PlotEar ear, wxPoint p)
{
    const int r = kMarkRadius;
    switch (ear) {
    case PlotEar::Left:
        marks.Line({p.x - r, p.y - r}, {p.x + r + 1, p.y + r + 1});
        marks.Line({p.x - r, p.y + r}, {p.x + r + 1, p.y - r - 1});
        break;
    case PlotEar::Right:
        dc.SetPen(wxPen(EarColour(ear), 2));
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawCircle(p, r);
        break;
    case PlotEar::Both:
    case PlotEar::NotKept: marks.Rectangle({p.x - r + 1, p.y - r + 1, 2 * r - 1, 2 * r - 1}); break;
    }
}

void DrawMarks(wxDC& dc, const Shapes& marks, PlotEar ear)
{
    const wxColour colour = EarColour(ear);
    marks.Draw(dc, wxPen(colour, ear == PlotEar::Left ? 2 : 1), wxBrush(colour));
}

void DrawMark(wxDC& dc, PlotEar ear, wxPoint p)
{
    Shapes marks;
    AddMark(dc, marks, ear, p);
    DrawMarks(dc, marks, ear);
}

// Which ears the shown runs have, each named once in the top right corner by its mark.
void DrawEarKey(wxDC& dc, const std::vector<PlotRun>& runs, int right, int y)
{
    const int lineHeight = dc.GetCharHeight();
    int x = right;
    for (auto it = std::rbegin(kEars); it != std::rend(kEars); ++it) {
        const PlotEar ear = *it;
        if (std::none_of(runs.begin(), runs.end(), [ear](const PlotRun& r) { return r.ear == ear && Shown(r); }))
            continue;
        const wxString label = Tr(EarLabel(ear));
        x -= dc.GetTextExtent(label).x;
        dc.DrawText(label, x, y);
        x -= kMarkRadius + 4;
        DrawMark(dc, ear, wxPoint(x, y + lineHeight / 2));
        x -= kMarkRadius + dc.GetCharWidth();
    }
}

wxString LocalDate(double time)
{
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d", &local);
    return text;
}

}  // namespace

PlotEar PlotEarFor(const std::optional<std::string>& ear)
{
    if (!ear)
        return PlotEar::NotKept;
    return *ear == "left"    ? PlotEar::Left
           : *ear == "right" ? PlotEar::Right
           : *ear == "both"  ? PlotEar::Both
                             : PlotEar::NotKept;
}

const char* EarLabel(PlotEar ear)
{
    switch (ear) {
    case PlotEar::Both: return res::text::kHistoryEarBoth;
    case PlotEar::Left: return res::text::kHistoryEarLeft;
    case PlotEar::Right: return res::text::kHistoryEarRight;
    case PlotEar::NotKept: break;
    }
    return res::text::kHistoryEarNotKept;
}

// Dark enough to read on the plot's white whatever the theme, and apart for the colour-blind by
// their marks.
wxColour EarColour(PlotEar ear)
{
    switch (ear) {
    case PlotEar::Both: return {110, 0, 150};
    case PlotEar::Left: return {0, 70, 200};
    case PlotEar::Right: return {200, 0, 0};
    case PlotEar::NotKept: break;
    }
    return {96, 110, 124};
}

wxRect PlotAreaFor(const wxDC& dc, const wxRect& bounds)
{
    const int lineHeight = dc.GetCharHeight();
    const int labelWidth = dc.GetTextExtent("24 kHz").x + 6;
    return {bounds.x + labelWidth, bounds.y + lineHeight + 4, bounds.width - labelWidth - 8,
            bounds.height - 2 * lineHeight - 8};
}

wxPoint PlotScale::At(double time, double frequency) const
{
    const double x = area.x + (time - t0) / (t1 - t0) * (area.width - 1);
    const double y = area.y + (f1 - frequency) / (f1 - f0) * (area.height - 1);
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

PlotScale ScaleFor(const std::vector<PlotRun>& runs, const wxRect& area)
{
    PlotScale scale;
    scale.area = area;
    bool any = false;
    double tMin = 0, tMax = 0, fMin = 0, fMax = 0;
    for (const PlotRun& run : runs) {
        if (!Shown(run))
            continue;
        double low = run.highest > 0 ? run.highest : *run.estimate;
        double high = low;
        for (const auto& value : {run.estimate, run.estimateLow, run.estimateHigh}) {
            if (value) {
                low = std::min(low, *value);
                high = std::max(high, *value);
            }
        }
        if (!any) {
            tMin = tMax = run.time;
            fMin = low;
            fMax = high;
            any = true;
        }
        tMin = std::min(tMin, run.time);
        tMax = std::max(tMax, run.time);
        fMin = std::min(fMin, low);
        fMax = std::max(fMax, high);
    }
    if (!any) {
        scale.f0 = 0;
        scale.f1 = kHighestHearable;
        scale.gridStep = 4000;
        return scale;
    }
    // A margin of a kilohertz, on round kilohertz, at least 4 kHz tall, within what is hearable.
    scale.f0 = std::max(0.0, std::floor(fMin / 1000) * 1000 - 1000);
    scale.f1 = std::min(kHighestHearable, std::ceil(fMax / 1000) * 1000 + 1000);
    for (bool below = true; scale.f1 - scale.f0 < 4000; below = !below) {
        if ((below && scale.f0 > 0) || scale.f1 >= kHighestHearable)
            scale.f0 -= 1000;
        else
            scale.f1 += 1000;
    }
    const double span = scale.f1 - scale.f0;
    scale.gridStep = span <= 5000 ? 1000 : span <= 12000 ? 2000 : 4000;

    // Time: a twentieth of the span on each side; a single day's runs get a day either side.
    const double pad = tMax - tMin < kDay ? kDay : (tMax - tMin) / 20;
    scale.t0 = tMin - pad;
    scale.t1 = tMax + pad;
    return scale;
}

void DrawHistoryPlot(wxDC& dc, const wxRect& bounds, const std::vector<PlotRun>& runs)
{
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(bounds);
    dc.SetTextForeground(kAxisText);

    const wxRect area = PlotAreaFor(dc, bounds);
    if (area.width < 10 || area.height < 10)
        return;

    const bool empty = std::none_of(runs.begin(), runs.end(), Shown);
    if (empty) {
        const wxString text = Tr(res::text::kHistoryEmpty);
        const wxSize size = dc.GetTextExtent(text);
        dc.DrawText(text, bounds.x + (bounds.width - size.x) / 2, bounds.y + (bounds.height - size.y) / 2);
        return;
    }
    const PlotScale scale = ScaleFor(runs, area);

    // Grid and frequency labels.
    dc.SetPen(wxPen(kGrid));
    for (double f = std::ceil(scale.f0 / scale.gridStep) * scale.gridStep; f <= scale.f1; f += scale.gridStep) {
        const wxPoint left = scale.At(scale.t0, f);
        dc.DrawLine(left, scale.At(scale.t1, f));
        const wxString label = wxString::Format("%d kHz", static_cast<int>(f / 1000));
        const wxSize size = dc.GetTextExtent(label);
        dc.DrawText(label, area.x - size.x - 4, left.y - size.y / 2);
    }
    dc.SetPen(wxPen(kAxisText));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(area);
    dc.DrawText(Tr(res::text::kHistoryPlotLegend), area.x, bounds.y + 2);
    DrawEarKey(dc, runs, area.GetRight(), bounds.y + 2);

    // First and last day under the time axis.
    double first = 0, last = 0;
    bool seen = false;
    for (const PlotRun& run : runs) {
        if (!Shown(run))
            continue;
        first = seen ? std::min(first, run.time) : run.time;
        last = seen ? std::max(last, run.time) : run.time;
        seen = true;
    }
    const int labelY = area.GetBottom() + 3;
    const wxString firstDay = LocalDate(first);
    dc.DrawText(firstDay, std::max(area.x, scale.At(first, 0).x - dc.GetTextExtent(firstDay).x / 2), labelY);
    if (LocalDate(last) != firstDay) {
        const wxString lastDay = LocalDate(last);
        const int width = dc.GetTextExtent(lastDay).x;
        dc.DrawText(lastDay, std::min(area.GetRight() - width, scale.At(last, 0).x - width / 2), labelY);
    }

    // Estimates with their intervals, under the line. Thousands of runs fall on far fewer columns
    // as wide as a mark: each column gets one interval from the lowest to the highest bound in it,
    // and a mark at its lowest and its highest estimate, so drawing costs what the plot can show.
    struct Column {
        int x, low, high, least, most;
    };
    // By column, left to right; the scale puts every run inside the area.
    std::vector<std::optional<Column>> columns(static_cast<std::size_t>(area.GetRight() / kColumnWidth + 1));
    for (const PlotRun& run : runs) {
        if (!run.estimate)
            continue;
        const wxPoint p = scale.At(run.time, *run.estimate);
        const bool interval = run.estimateLow && run.estimateHigh;
        // Screen y grows downwards: the high bound has the smaller y.
        const int low = interval ? scale.At(run.time, *run.estimateLow).y : p.y;
        const int high = interval ? scale.At(run.time, *run.estimateHigh).y : p.y;
        std::optional<Column>& column = columns.at(static_cast<std::size_t>(p.x / kColumnWidth));
        if (!column) {
            column = Column{p.x, low, high, p.y, p.y};
        } else {
            Column& c = *column;
            c = {c.x, std::max(c.low, low), std::min(c.high, high), std::max(c.least, p.y), std::min(c.most, p.y)};
        }
    }
    Shapes estimates;
    for (const std::optional<Column>& column : columns) {
        if (!column)
            continue;
        const Column& c = *column;
        if (c.low != c.high)
            estimates.Line({c.x, c.low}, {c.x, c.high});
        estimates.Circle({c.x, c.least}, 3);
        if (c.most != c.least)
            estimates.Circle({c.x, c.most}, 3);
    }
    estimates.Draw(dc, wxPen(kEstimate, 1), wxBrush(kEstimate));

    // The highest heard, run after run in time order (the list comes newest first), one line per ear:
    // a line from one ear's run to the other's would read as a change in hearing.
    std::vector<const PlotRun*> ordered;
    for (const PlotRun& run : runs)
        if (run.highest > 0)
            ordered.push_back(&run);
    std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->time < b->time; });
    for (const PlotEar ear : kEars) {
        // Within one column as wide as a mark only the first, lowest, highest and last point
        // change what the line looks like; the others are dropped before drawing.
        std::vector<wxPoint> points;
        std::size_t columnStart = 0;
        for (const PlotRun* run : ordered) {
            if (run->ear != ear)
                continue;
            const wxPoint p = scale.At(run->time, run->highest);
            if (points.empty() || points[columnStart].x / kColumnWidth != p.x / kColumnWidth) {
                columnStart = points.size();
                points.push_back(p);
                continue;
            }
            // The column holds first, [lowest, highest in time order,] last: keep it so. At most
            // four are kept, so with the new one it fits on the stack.
            std::array<wxPoint, 5> column;
            const auto end = std::copy(points.begin() + static_cast<long>(columnStart), points.end(), column.begin());
            *end = p;
            const auto last = end + 1;
            const auto [top,
                        bottom] = std::minmax_element(column.begin(), last,
                                                      [](const wxPoint& a, const wxPoint& b) { return a.y < b.y; });
            points.resize(columnStart);
            points.push_back(column.front());
            for (auto it = column.begin() + 1; it != end; ++it) {
                if ((it == top || it == bottom) && *it != points.back())
                    points.push_back(*it);
            }
            if (*end != points.back())
                points.push_back(*end);
        }
        dc.SetPen(wxPen(EarColour(ear), 2));
        if (points.size() > 1)
            dc.DrawLines(static_cast<int>(points.size()), points.data());
        // One mark per column, at the latest run in it: more would only cover one another.
        Shapes marks;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i + 1 == points.size() || points[i + 1].x / kColumnWidth != points[i].x / kColumnWidth)
                AddMark(dc, marks, ear, points[i]);
        }
        DrawMarks(dc, marks, ear);
    }
}

}  // namespace tavolen::ui
