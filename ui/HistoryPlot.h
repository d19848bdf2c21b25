#pragma once
// The history window's plot: each run's highest frequency heard over the time the runs were made,
// the runs of each ear joined by a line of their own colour and marked by their own shape, and the
// estimate with its interval where a run has one. Time runs left to right, frequency bottom to
// top, with a grid in round kilohertz.

#include <optional>
#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

namespace tavolen::ui {

// Runs kept before the history knew the ear are a series of their own.
enum class PlotEar { Both, Left, Right, NotKept };

// The ear of a run as the history keeps it ("both", "left", "right" or nothing).
PlotEar PlotEarFor(const std::optional<std::string>& ear);
// The ear's name in the list and the legend (untranslated), and its colour in the plot.
const char* EarLabel(PlotEar ear);
wxColour EarColour(PlotEar ear);

struct PlotRun {
    double time = 0;  // seconds since the epoch, when the run started
    int highest = 0;  // Hz; 0 when nothing was heard
    std::optional<double> estimate, estimateLow, estimateHigh;
    PlotEar ear = PlotEar::NotKept;
};

struct PlotScale {
    wxRect area;             // where the data are drawn
    double t0 = 0, t1 = 1;   // the time at the left and right edges
    double f0 = 0, f1 = 1;   // the frequency at the bottom and top edges
    double gridStep = 1000;  // Hz between grid lines

    wxPoint At(double time, double frequency) const;
};

// Runs that have nothing to show (nothing heard, no estimate) are left out of the scale.
PlotScale ScaleFor(const std::vector<PlotRun>& runs, const wxRect& area);

// Where the data are drawn inside `bounds`, leaving room for the labels in the dc's font.
wxRect PlotAreaFor(const wxDC& dc, const wxRect& bounds);

// Draws into `bounds` of `dc`, with the dc's font for the labels.
void DrawHistoryPlot(wxDC& dc, const wxRect& bounds, const std::vector<PlotRun>& runs);

}  // namespace tavolen::ui
