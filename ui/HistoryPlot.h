#pragma once
// The history window's plot: each run's highest frequency heard over the time the runs were made,
// joined by a line, and the estimate with its interval where a run has one. Time runs left to
// right, frequency bottom to top, with a grid in round kilohertz.

#include <optional>
#include <vector>

#include <wx/dc.h>
#include <wx/gdicmn.h>

namespace tavolen::ui {

struct PlotRun {
    double time = 0;  // seconds since the epoch, when the run started
    int highest = 0;  // Hz; 0 when nothing was heard
    std::optional<double> estimate, estimateLow, estimateHigh;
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

// Draws into `bounds` of `dc`, with the dc's font for the labels.
void DrawHistoryPlot(wxDC& dc, const wxRect& bounds, const std::vector<PlotRun>& runs);

}  // namespace tavolen::ui
